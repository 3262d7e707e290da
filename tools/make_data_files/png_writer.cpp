/*
 * Wraps RGBA rows in a PNG file. encode_png_rgba gathers the rows with their filter bytes, packs
 * them into a zlib stream closed by an Adler-32, then frames header, stream and end mark as
 * chunks, each closed by a CRC-32. Every layer is finished before the next wraps it, because
 * lengths are written ahead of the bytes they count.
 */
#include "png_writer.h"

#include <array>

namespace {

// Entry n is what eight single-bit CRC steps make of byte n, so crc32_of needs one lookup per
// byte.
std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The length counts the data alone, while the CRC also covers the four type letters. An empty IEND
// chunk thus has length 0 but still a CRC over its name.
void put_chunk(byte_buffer &out, const char *type, const byte_buffer &data) {
    put_u32be(out, static_cast<std::uint32_t>(data.size()));
    const size_t crc_start = out.size();
    put_text(out, type);
    out.insert(out.end(), data.begin(), data.end());
    put_u32be(out, crc32_of(out.data() + crc_start, out.size() - crc_start));
}

}  // namespace

std::uint32_t crc32_of(const std::uint8_t *data, size_t length) {
    static const std::array<std::uint32_t, 256> table = make_crc_table();
    // Starting from all ones makes leading zero bytes change the result; the inversion at the end
    // belongs to the same definition. Empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32_of(const std::uint8_t *data, size_t length) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (size_t i = 0; i < length; ++i) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
        // result. The single byte 1 gives a = 2, b = 2, hence 0x00020002.
        a = (a + data[i]) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

byte_buffer encode_png_rgba(const std::uint8_t *rgba, int width, int height) {
    // Filter type 0 (none) before every row.
    byte_buffer raw;
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        put_u8(raw, 0);
        const std::uint8_t *row = rgba + static_cast<size_t>(y) * row_bytes;
        raw.insert(raw.end(), row, row + row_bytes);
    }

    byte_buffer zlib;
    put_u8(zlib, 0x78);  // deflate, 32 KiB window
    put_u8(zlib, 0x01);  // check bits for the header above, no dictionary
    constexpr size_t longest_stored_block = 65535;
    size_t offset = 0;
    // A 128-pixel icon has 128 * 513 = 65664 raw bytes, which makes blocks of 65535 and 129, the
    // second marked last. The test sits at the end so that even empty input gets its final block.
    do {
        const size_t length =
            raw.size() - offset < longest_stored_block ? raw.size() - offset : longest_stored_block;
        const bool last = offset + length == raw.size();
        put_u8(zlib, last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        put_u16le(zlib, static_cast<unsigned>(length));
        // The length is repeated with its bits inverted as a check for the decoder: 0x0081 is
        // followed by 0xFF7E.
        put_u16le(zlib, static_cast<unsigned>(~length & 0xFFFFu));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // Taken over the raw rows, not the block headers, and big-endian, unlike the block lengths.
    put_u32be(zlib, adler32_of(raw.data(), raw.size()));

    byte_buffer header;
    put_u32be(header, static_cast<std::uint32_t>(width));
    put_u32be(header, static_cast<std::uint32_t>(height));
    put_u8(header, 8);  // bits per sample
    put_u8(header, 6);  // colour type: truecolour with alpha
    put_u8(header, 0);  // compression: deflate
    put_u8(header, 0);  // filter method 0
    put_u8(header, 0);  // not interlaced

    byte_buffer out;
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), signature, signature + 8);
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", zlib);
    put_chunk(out, "IEND", byte_buffer{});
    return out;
}
