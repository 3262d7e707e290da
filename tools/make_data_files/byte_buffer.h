// Little helpers for laying out binary file formats by hand: the data files
// here, and the small and damaged files of the tests and the fuzz seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using byte_buffer = std::vector<std::uint8_t>;

inline void put_u8(byte_buffer &out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
}

inline void put_u16le(byte_buffer &out, unsigned v) {
    put_u8(out, v);
    put_u8(out, v >> 8);
}

inline void put_u32le(byte_buffer &out, std::uint32_t v) {
    put_u16le(out, v & 0xFFFFu);
    put_u16le(out, v >> 16);
}

inline void put_u32be(byte_buffer &out, std::uint32_t v) {
    put_u8(out, v >> 24);
    put_u8(out, v >> 16);
    put_u8(out, v >> 8);
    put_u8(out, v);
}

inline void put_text(byte_buffer &out, const char *text) {
    for (; *text; ++text)
        put_u8(out, static_cast<unsigned char>(*text));
}

inline void put_bytes(byte_buffer &out, std::initializer_list<int> values) {
    for (const int v : values)
        put_u8(out, static_cast<unsigned>(v));
}

// Overwrite bytes already in the buffer: a size known only at the end, or a
// test's change to one field of a good file.
inline void set_u16le(byte_buffer &out, std::size_t at, unsigned v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFFu);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFFu);
}

inline void set_u32le(byte_buffer &out, std::size_t at, std::uint32_t v) {
    set_u16le(out, at, v & 0xFFFFu);
    set_u16le(out, at + 2, v >> 16);
}

inline void set_text(byte_buffer &out, std::size_t at, const char *text) {
    for (; *text; ++text, ++at)
        out[at] = static_cast<std::uint8_t>(*text);
}

// Writes the whole buffer; returns false if the file could not be written.
bool write_file(const std::string &path, const byte_buffer &bytes);
