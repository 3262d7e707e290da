/*
 * Decodes little-endian fields without bounds checks, while the text comparison and the cursor
 * test the length left before they touch a byte.
 */
#include "files/byte_reader.h"

#include <cstring>

std::uint32_t u16_at(byte_view file, std::size_t at) {
    return static_cast<std::uint32_t>(file.data[at]) | static_cast<std::uint32_t>(file.data[at + 1])
                                                           << 8;
}

std::uint32_t u32_at(byte_view file, std::size_t at) {
    return u16_at(file, at) | u16_at(file, at + 2) << 16;
}

bool has_text_at(byte_view file, std::size_t at, const char *text) {
    const std::size_t length = std::strlen(text);
    return at <= file.size && length <= file.size - at &&
           std::memcmp(file.data + at, text, length) == 0;
}

bool byte_cursor::take(std::uint32_t &value) {
    if (at >= file.size) {
        return false;
    }
    value = file.data[at++];
    return true;
}

bool byte_cursor::skip(std::size_t count) {
    // Subtracting avoids the wrap that at + count could have, given at is within the file; a
    // refused skip leaves the cursor in place.
    if (count > file.size - at) {
        return false;
    }
    at += count;
    return true;
}
