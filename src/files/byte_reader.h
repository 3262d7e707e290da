// Reading a file's bytes: little-endian fields, and a cursor that says when
// it ran out.
#pragma once

#include <cstddef>
#include <cstdint>

// The whole file, in memory.
struct byte_view {
    const std::uint8_t *data;
    std::size_t size;
};

// Little-endian fields; callers make sure the bytes are there.
std::uint32_t u16_at(byte_view file, std::size_t at);
std::uint32_t u32_at(byte_view file, std::size_t at);

// Whether `text` (without its end mark) stands at `at`, wholly in the file.
bool has_text_at(byte_view file, std::size_t at, const char *text);

// Hands out the bytes of a file one at a time, and says when it ran out:
// where Allegro's readers would go on with made-up bytes at the end of the file.
struct byte_cursor {
    byte_view file;
    std::size_t at;

    bool take(std::uint32_t &value);
    bool skip(std::size_t count);
};
