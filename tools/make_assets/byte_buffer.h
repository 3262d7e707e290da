// Little helpers for laying out binary file formats by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using byte_buffer = std::vector<std::uint8_t>;

inline void put_u8(byte_buffer &out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }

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
    for (; *text; ++text) put_u8(out, static_cast<unsigned char>(*text));
}

// Writes the whole buffer; returns false if the file could not be written.
bool write_file(const std::string &path, const byte_buffer &bytes);
