// Reading a data file whole, and the check each of the three files gets.
#include "shell/data_file_checks.h"

#include <sys/stat.h>

#include <cstdio>

bool read_data_file(const char *path, std::size_t max_size, std::vector<std::uint8_t> &bytes) {
    bytes.clear();
    // Only a plain file: a named pipe would block the reader (and the loader)
    // until someone writes to it, and a directory reads as nothing.
    struct stat status;
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > max_size) {
        return false;
    }
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    // The file may have changed since stat(): one that grew is refused, one
    // that shrank is checked as it is now.
    const bool failed = std::ferror(file) != 0 || std::fgetc(file) != EOF;
    std::fclose(file);
    bytes.resize(read);
    return !failed;
}

namespace {

template <class check>
bool file_passes(const char *path, check find_fault) {
    std::vector<std::uint8_t> bytes;
    if (!read_data_file(path, largest_data_file, bytes)) {
        return false;
    }
    return find_fault(byte_view{bytes.data(), bytes.size()}) == nullptr;
}

}  // namespace

bool sprite_sheet_file_passes(const char *path) {
    return file_passes(path, [](byte_view file) { return find_bmp_fault(file, sprite_sheet_bounds); });
}

bool font_file_passes(const char *path) {
    return file_passes(path, [](byte_view file) { return find_pcx_font_fault(file, font_image_bounds); });
}

bool sound_file_passes(const char *path) {
    return file_passes(path, find_wav_fault);
}
