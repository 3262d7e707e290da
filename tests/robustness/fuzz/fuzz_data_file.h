// What the data-file targets share: the library started without a system
// driver, as the game has it at load time, and a scratch file that each input
// is written to, so the check and the loader read it as the game does.
#pragma once

#include "files/data_files.h"
#include "support/data_file_passes.h"
#include "support/headless.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string scratch_file_path;

inline void start_library_for_loading(const char *file_name) {
    if (!start_headless()) {
        std::abort();
    }
    // Each input goes through a real file; in memory that is many times faster.
    const char *folder = std::getenv("TMPDIR");
    if (folder == nullptr) {
        folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }
    scratch_file_path =
        std::string(folder) + "/kestrelle_fuzz_" + std::to_string(getpid()) + "_" + file_name;
    std::atexit([] { std::remove(scratch_file_path.c_str()); });
}

inline void write_scratch_file(const std::uint8_t *data, std::size_t size) {
    std::FILE *out = std::fopen(scratch_file_path.c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
        std::abort();
    }
}
