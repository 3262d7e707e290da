/*
 * Makes a randomly named folder under the system's temporary one, writes test files into it and
 * removes it all on destruction.
 */
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

scratch_folder::scratch_folder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
        const std::filesystem::path folder =
            base / ("kestrelle_checks_" + std::to_string(random()));
        // False when the folder already exists, so another name is tried and no existing folder is
        // taken over.
        if (std::filesystem::create_directory(folder)) {
            path = folder.generic_string();
        }
    }
    EXPECT_FALSE(path.empty()) << "no scratch folder could be made in " << base;
}

scratch_folder::~scratch_folder() {
    std::error_code error;
    // The error_code form reports failure without throwing, which from a destructor would end the
    // program.
    std::filesystem::remove_all(path, error);
    EXPECT_FALSE(error) << path << ": " << error.message();
}

std::string scratch_folder::write(const char *name, const byte_buffer &content) const {
    const std::string file = path + "/" + name;
    EXPECT_TRUE(write_file(file, content)) << file;
    return file;
}
