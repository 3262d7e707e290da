// A folder of its own under the system's temporary folder, removed with
// everything in it when the test is done: for files the library's loaders
// and the data-file checks read.
#pragma once

#include <string>

#include "byte_buffer.h"

struct scratch_folder {
    std::string path;
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder &) = delete;
    scratch_folder &operator=(const scratch_folder &) = delete;
    // Writes `content` to the file `name` in the folder; returns its path.
    std::string write(const char *name, const byte_buffer &content) const;
};
