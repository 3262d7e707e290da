/*
 * Turns a path into an empty text or a message for the player. The file is first tested by its
 * status, then read whole into memory, and a format check runs over those bytes; its short reason
 * is wrapped into a sentence. Pictures share one template that takes the check and the size reader
 * as arguments, so that a picture below the minimum can be reported with its real size.
 */
#include "files/data_files.h"

#include "files/bmp_check.h"
#include "files/pcx_font_check.h"
#include "files/wav_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string cannot_read(int error) {
    return std::string("the file cannot be read (") + std::strerror(error) + ")";
}

// Only a plain file: a named pipe would block the reader (and the loader)
// until someone writes to it, and a directory reads as nothing.
std::string find_stat_fault(const char *path, std::size_t max_size, std::size_t &size) {
    struct stat status;
    if (stat(path, &status) != 0) {
        // ENOTDIR means that a part of the path before the last is not a folder, so the file
        // counts as missing too.
        return errno == ENOENT || errno == ENOTDIR ? "the file is missing" : cannot_read(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return "it is a folder, not a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a plain file";
    }
    size = static_cast<std::size_t>(status.st_size);
    // Tested before anything is opened or allocated, so the buffer never has to be larger than
    // max_size.
    if (size > max_size) {
        return "the file is larger than " + std::to_string(max_size) + " bytes";
    }
    return {};
}

}  // namespace

std::string read_data_file(const char *path, std::size_t max_size,
                           std::vector<std::uint8_t> &bytes) {
    bytes.clear();
    std::size_t size = 0;
    std::string fault = find_stat_fault(path, max_size, size);
    if (!fault.empty()) {
        return fault;
    }
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr) {
        return cannot_read(errno);
    }
    bytes.resize(size);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    // The file may have changed since stat(): one that grew is refused, one
    // that shrank is checked as it is now.
    if (std::ferror(file) != 0) {
        // A fixed code stands for every read error, so the message does not depend on what errno
        // holds by now.
        fault = cannot_read(EIO);
    } else if (std::fgetc(file) != EOF) {
        // All the expected bytes are in by now, so one more byte that can be read shows growth; a
        // shrunken file gives EOF here.
        fault = "the file grew while it was read";
    }
    std::fclose(file);
    // Drops the zeros left behind a short read, so the checks see the bytes really read and the
    // true end.
    bytes.resize(read);
    return fault;
}

namespace {

std::string too_small(picture_size size, picture_bounds bounds) {
    return "the picture is " + std::to_string(size.width) + " by " + std::to_string(size.height) +
           " pixels; at least " + std::to_string(bounds.min_width) + " by " +
           std::to_string(bounds.min_height) + " are needed";
}

// Reads the file, checks its bytes, and says what is wrong.
template <class check, class size_reader>
std::string find_picture_file_fault(const char *path, picture_bounds bounds, check find_fault,
                                    size_reader read_size) {
    std::vector<std::uint8_t> bytes;
    const std::string unreadable = read_data_file(path, largest_data_file, bytes);
    if (!unreadable.empty()) {
        return unreadable;
    }
    const byte_view file{bytes.data(), bytes.size()};
    const char *fault = find_fault(file, bounds);
    picture_size size{};
    // Compares addresses, not text: the check has to return the shared picture_too_small array
    // itself. A font picture of 2 by 9 then gives "the picture is 2 by 9 pixels; at least 3 by 3
    // are needed".
    if (fault == picture_too_small && read_size(file, size)) {
        return too_small(size, bounds);
    }
    return fault == nullptr ? std::string() : std::string("the file is damaged (") + fault + ")";
}

}  // namespace

std::string find_sprite_sheet_file_fault(const char *path) {
    return find_picture_file_fault(path, sprite_sheet_bounds, find_bmp_fault, read_bmp_size);
}

std::string find_font_file_fault(const char *path) {
    return find_picture_file_fault(path, font_image_bounds, find_pcx_font_fault, read_pcx_size);
}

std::string find_sound_file_fault(const char *path) {
    std::vector<std::uint8_t> bytes;
    const std::string unreadable = read_data_file(path, largest_data_file, bytes);
    if (!unreadable.empty()) {
        return unreadable;
    }
    const char *fault = find_wav_fault(byte_view{bytes.data(), bytes.size()});
    return fault == nullptr ? std::string() : std::string("the file is damaged (") + fault + ")";
}

bool sound_file_passes(const char *path) {
    return find_sound_file_fault(path).empty();
}
