/*
 * Builds a PNG in memory, from raw RGBA rows to finished chunks. encode_png_rgba puts a filter
 * byte before each row, has deflate_fixed compress the result, wraps that in a zlib stream and
 * hands the pieces to put_chunk, which adds length and CRC. Within deflate_fixed, matches and
 * literals become symbols that pass through one bit_writer, whose pending bits carry over from
 * call to call. That makes the order of calls the order of bits in the stream, and flush must come
 * last.
 */
#include "png_writer.h"

#include <array>

namespace {

// Entry n is what remains of byte n after eight single-bit steps, which lets crc32_of consume a
// whole byte per lookup.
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

void put_chunk(byte_buffer &out, const char *type, const byte_buffer &data) {
    put_u32be(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length field because the CRC covers the type and data but not the length.
    // With no data, as in IEND, it covers the type alone.
    const size_t crc_start = out.size();
    put_text(out, type);
    out.insert(out.end(), data.begin(), data.end());
    put_u32be(out, crc32_of(out.data() + crc_start, out.size() - crc_start));
}

// Bits into bytes, least significant first, as deflate packs them.
struct bit_writer {
    byte_buffer &out;
    // Between calls this holds at most 7 pending bits, so the longest put here, 13 extra distance
    // bits, fits easily.
    std::uint32_t bits = 0;
    int count = 0;

    void put(std::uint32_t value, int length) {
        // value must have no bits set above length, or they would corrupt whatever is put next. A
        // length of 0 with value 0 changes nothing.
        bits |= value << count;
        count += length;
        while (count >= 8) {
            out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
            bits >>= 8;
            count -= 8;
        }
    }
    // A Huffman code goes in from its most significant bit.
    void put_code(std::uint32_t code, int length) {
        // put sends the lowest bit first, so the code is mirrored: 3 in five bits, 00011, becomes
        // 11000.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        put(reversed, length);
    }
    void flush() {
        // The unused high bits of the last byte stay zero.
        if (count > 0) out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
        bits = 0;
        count = 0;
    }
};

// A literal, a length's symbol or the end of the block, in the fixed code.
void put_symbol(bit_writer &bits, unsigned symbol) {
    if (symbol < 144) {
        bits.put_code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.put_code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.put_code(symbol - 256, 7);
    } else {
        bits.put_code(0xC0 + symbol - 280, 8);
    }
}

constexpr std::array<unsigned, 29> length_base = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<unsigned, 30> distance_base = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distance_extra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void put_match(bit_writer &bits, unsigned length, unsigned distance) {
    // Both searches walk down to the largest base not above the value, and stop only because
    // length is at least 3 and distance at least 1. Length 20 gives base 19 at index 8+4, symbol
    // 269, with 1 in two extra bits.
    size_t l = length_base.size() - 1;
    while (length_base[l] > length)
        --l;
    put_symbol(bits, 257 + static_cast<unsigned>(l));
    bits.put(length - length_base[l], length_extra[l]);
    size_t d = distance_base.size() - 1;
    while (distance_base[d] > distance)
        --d;
    bits.put_code(static_cast<std::uint32_t>(d), 5);
    // Distance 401 has base 385 at index 17, so 16 follows in seven bits. Extra bits are plain
    // numbers and go through put, not put_code.
    bits.put(distance - distance_base[d], distance_extra[d]);
}

// One final block of fixed codes: at each byte, the longer of the matches
// with the pixel before and with the row above (of `stride` bytes), or the
// byte itself.
byte_buffer deflate_fixed(const byte_buffer &raw, size_t stride) {
    constexpr size_t shortest_match = 3, longest_match = 258;
    byte_buffer out;
    bit_writer bits{out};
    bits.put(1, 1);  // BFINAL
    bits.put(1, 2);  // BTYPE 01: fixed codes
    size_t at = 0;
    while (at < raw.size()) {
        size_t best_length = 0, best_distance = 0;
        for (const size_t distance : {size_t{4}, stride}) {
            // Nothing lies that far back yet, as with the row above during the first row.
            if (distance > at) continue;
            size_t length = 0;
            // A match may be longer than its distance and read bytes it covers itself; inflating
            // copies byte by byte, so a run of one colour needs a single distance-4 match.
            while (length < longest_match && at + length < raw.size() &&
                   raw[at + length] == raw[at + length - distance])
                ++length;
            // A tie keeps the pixel before, whose smaller distance never needs more extra bits.
            if (length > best_length) {
                best_length = length;
                best_distance = distance;
            }
        }
        if (best_length >= shortest_match) {
            put_match(bits, static_cast<unsigned>(best_length),
                      static_cast<unsigned>(best_distance));
            at += best_length;
        } else {
            put_symbol(bits, raw[at]);
            ++at;
        }
    }
    put_symbol(bits, 256);  // the end of the block
    bits.flush();
    return out;
}

}  // namespace

std::uint32_t crc32_of(const std::uint8_t *data, size_t length) {
    // Built once, on the first call.
    static const std::array<std::uint32_t, 256> table = make_crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32_of(const std::uint8_t *data, size_t length) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (size_t i = 0; i < length; ++i) {
        // Reducing at every step keeps both sums below 65521, so b fits the upper 16 bits. Empty
        // input yields 1.
        a = (a + data[i]) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

byte_buffer encode_png_rgba(const std::uint8_t *rgba, int width, int height) {
    // Filter type 0 (none) before every row.
    byte_buffer raw;
    // Widened before multiplying, so the byte count is not computed in int.
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        put_u8(raw, 0);
        const std::uint8_t *row = rgba + static_cast<size_t>(y) * row_bytes;
        raw.insert(raw.end(), row, row + row_bytes);
    }

    byte_buffer zlib;
    put_u8(zlib, 0x78);  // deflate, 32 KiB window
    // The two bytes read as one big-endian number must divide by 31: 0x7801 is 30721, or 31 * 991.
    put_u8(zlib, 0x01);  // check bits for the header above, no dictionary
    // The stride counts the filter byte, so a match at that distance lines up with the same column
    // one row up.
    const byte_buffer deflated = deflate_fixed(raw, 1 + row_bytes);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    // Taken over the filtered rows before compression, since a decoder checks it against its
    // inflated output.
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
    // IHDR must come first and IEND last; the header body is 13 bytes, two 4-byte sizes and five
    // single bytes.
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", zlib);
    put_chunk(out, "IEND", byte_buffer{});
    return out;
}
