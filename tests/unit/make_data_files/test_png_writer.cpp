// The committed PNG icons: their chunks, checksums and deflated data, and the
// pictures in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "png_writer.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Big-endian, as PNG and the zlib trailer store their numbers: 00 00 00 0D gives 13. There is no
// bounds check, so the caller makes sure that at + 3 lies inside b.
std::uint32_t be32(const bytes &b, size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct chunk {
    std::string type;
    bytes data;
};

// Splits a PNG into chunks, checking each one's CRC.
std::vector<chunk> read_chunks(const bytes &file) {
    std::vector<chunk> chunks;
    // Chunks begin after the 8-byte signature, which read_icon has compared by then.
    size_t at = 8;
    // 12 bytes are the length, type and CRC of a chunk without data, so the length can be read
    // without leaving the file.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = be32(file, at);
        // A length that runs past the end leaves at short of the file's size, and the check after
        // the loop reports it.
        if (at + 12 + length > file.size()) break;
        chunk c{std::string(file.begin() + at + 4, file.begin() + at + 8),
                bytes(file.begin() + at + 8, file.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 extra bytes.
        EXPECT_EQ(crc32_of(file.data() + at + 4, length + 4), be32(file, at + 8 + length))
            << c.type;
        chunks.push_back(c);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Bits of a deflate stream, least significant first.
struct bit_reader {
    // Held by reference, so the buffer must outlive the reader. The next bit to read is number bit
    // (0 to 7) of in[at].
    const bytes &in;
    size_t at;
    int bit = 0;
    // Once set it stays set; the decoding loops test it, because get returns 0 at the end and
    // zeros alone would look like valid data.
    bool past_end = false;

    // The first bit read becomes bit 0 of the result. A length of 0 reads nothing and gives 0,
    // which the table entries without extra bits rely on.
    unsigned get(int length) {
        unsigned value = 0;
        for (int i = 0; i < length; ++i) {
            if (at >= in.size()) {
                past_end = true;
                return 0;
            }
            value |= ((in[at] >> bit) & 1u) << i;
            if (++bit == 8) {
                bit = 0;
                ++at;
            }
        }
        return value;
    }
    // A Huffman code, from its most significant bit.
    unsigned code_bit(unsigned code) { return (code << 1) | get(1); }
};

// A symbol of deflate's fixed literal and length code.
unsigned fixed_symbol(bit_reader &bits) {
    // The first seven bits tell whether the code is complete or goes on to eight or nine bits.
    unsigned code = 0;
    for (int i = 0; i < 7; ++i)
        code = bits.code_bit(code);
    if (code <= 0x17) return 256 + code;
    code = bits.code_bit(code);
    // Eight-bit codes for the literals 0 to 143: 0x71 gives 0x41, the letter A.
    if (code >= 0x30 && code <= 0xBF) return code - 0x30;
    if (code >= 0xC0 && code <= 0xC7) return 280 + code - 0xC0;
    // What is left, 0xC8 and up, takes a ninth bit: 0x190 to 0x1FF give the literals 144 to 255.
    return 144 + bits.code_bit(code) - 0x190;
}

// Undoes a zlib stream of stored blocks and blocks of the fixed codes (as
// the writer makes), checking its trailer.
bytes inflate_zlib(const bytes &z) {
    // Indexed by symbol - 257; the extra bits are added to the base. Symbol 266 has base 13 and
    // one extra bit, so it means length 13 or 14.
    static const unsigned length_base[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int length_extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Works like the length tables, indexed by the distance code: code 10 has base 33 and four
    // extra bits, so it covers 33 to 48.
    static const unsigned distance_base[] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int distance_extra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    bytes out;
    // Starts behind the two-byte zlib header.
    bit_reader bits{z, 2};
    bool last = false;
    while (!last && !bits.past_end) {
        last = bits.get(1);
        const unsigned type = bits.get(2);
        if (type == 0) {
            // A stored block's length begins on a byte boundary, so the rest of a started byte is
            // skipped; on a boundary already, nothing may be skipped.
            if (bits.bit != 0) {
                bits.bit = 0;
                ++bits.at;
            }
            const unsigned length = bits.get(16);
            // The length is followed by its complement: 5 goes with 0xFFFA.
            EXPECT_EQ(length ^ 0xFFFFu, bits.get(16));
            for (unsigned i = 0; i < length && !bits.past_end; ++i)
                out.push_back(static_cast<std::uint8_t>(bits.get(8)));
            continue;
        }
        if (type != 1) {
            ADD_FAILURE() << "a block of type " << type << ", not of the fixed codes";
            return out;
        }
        for (unsigned symbol = fixed_symbol(bits); symbol != 256 && !bits.past_end;
             symbol = fixed_symbol(bits)) {
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            // The fixed code can also spell 286 and 287, which have no entry in the length tables.
            if (symbol > 285) {
                ADD_FAILURE() << "length symbol " << symbol;
                return out;
            }
            const unsigned length =
                length_base[symbol - 257] + bits.get(length_extra[symbol - 257]);
            // Distance codes are plain five-bit numbers, so 30 and 31 can turn up although the
            // tables end at 29.
            unsigned code = 0;
            for (int i = 0; i < 5; ++i)
                code = bits.code_bit(code);
            if (code >= 30) {
                ADD_FAILURE() << "distance symbol " << code;
                return out;
            }
            const unsigned distance = distance_base[code] + bits.get(distance_extra[code]);
            // Keeps out.size() - distance below from wrapping round.
            if (distance > out.size()) {
                ADD_FAILURE() << "a match " << distance << " back, before the start";
                return out;
            }
            // Copied byte by byte because a match may overlap its own output: distance 1 and
            // length 4 repeat the last byte four times.
            for (unsigned i = 0; i < length; ++i)
                out.push_back(out[out.size() - distance]);
        }
    }
    EXPECT_TRUE(last);
    EXPECT_FALSE(bits.past_end) << "the stream ends within its blocks";
    // The checksum starts on a whole byte, so a partly read last byte counts as used.
    const size_t trailer = bits.at + (bits.bit != 0 ? 1 : 0);
    EXPECT_EQ(trailer + 4, z.size());
    if (trailer + 4 <= z.size()) {
        // Adler-32 is taken over the inflated bytes, not the deflated ones.
        EXPECT_EQ(be32(z, trailer), adler32_of(out.data(), out.size()));
    }
    return out;
}

// The decoded RGBA rows of one committed icon, after checking its structure.
struct icon_pixels {
    int size;
    bytes raw;  // size rows, each a filter byte and size RGBA pixels
    // Skips y whole rows and the filter byte of row y. With size 64 a row is 257 bytes, so (8, 16)
    // starts at 16 * 257 + 1 + 32 = 4145. An empty raw must not be indexed, so tests assert on it
    // first.
    const std::uint8_t *at(int x, int y) const {
        return &raw[static_cast<size_t>(y) * (1 + static_cast<size_t>(size) * 4) + 1 +
                    static_cast<size_t>(x) * 4];
    }
};

// The path is relative to the working directory. A file that cannot be decoded is reported as a
// failure here and comes back with raw empty.
icon_pixels read_icon(int size, const std::string &name = "kestrelle") {
    const std::string path =
        "icons/" + std::to_string(size) + "x" + std::to_string(size) + "/" + name + ".png";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    const bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first so that the comparison stays inside a short file; a file that did
    // not open is empty and ends here too.
    if (file.size() <= signature.size() ||
        !std::equal(signature.begin(), signature.end(), file.begin())) {
        ADD_FAILURE() << path << " is not a PNG";
        return {size, {}};
    }
    const std::vector<chunk> chunks = read_chunks(file);
    // Exactly three chunks means the whole zlib stream sits in a single IDAT, so it can be
    // inflated without joining pieces.
    if (chunks.size() != 3 || chunks[0].type != "IHDR" || chunks[1].type != "IDAT" ||
        chunks[2].type != "IEND") {
        ADD_FAILURE() << path << ": expected the chunks IHDR, IDAT, IEND";
        return {size, {}};
    }
    EXPECT_EQ(be32(chunks[0].data, 0), static_cast<std::uint32_t>(size)) << path;
    EXPECT_EQ(be32(chunks[0].data, 4), static_cast<std::uint32_t>(size)) << path;
    EXPECT_EQ(chunks[0].data[8], 8) << path;  // bits per sample
    EXPECT_EQ(chunks[0].data[9], 6) << path;  // truecolour with alpha
    icon_pixels icon{size, inflate_zlib(chunks[1].data)};
    // For size 64 this is 64 * 257 = 16448 bytes. Any other amount would make at() point to wrong
    // pixels or outside the buffer, so the pixels are dropped.
    if (icon.raw.size() != static_cast<size_t>(size) * (1 + static_cast<size_t>(size) * 4)) {
        ADD_FAILURE() << path << ": " << icon.raw.size() << " bytes of pixels";
        icon.raw.clear();
    }
    return icon;
}

}  // namespace

// The checks above compare files against these same two functions, so fixed answers are needed to
// catch a mistake in the functions themselves.
TEST(icon_png, checksums_match_their_published_values) {
    const std::string digits = "123456789", word = "Wikipedia";
    EXPECT_EQ(crc32_of(reinterpret_cast<const std::uint8_t *>(digits.data()), digits.size()),
              0xCBF43926u);
    EXPECT_EQ(adler32_of(reinterpret_cast<const std::uint8_t *>(word.data()), word.size()),
              0x11E60398u);
}

// Every size shows the same four tiles in the same places: transparent
// around and between them, opaque on their faces, in the colours the 64
// pixel icon has there.
TEST(icon_png, every_size_is_an_rgba_picture_of_the_same_four_tiles) {
    const icon_pixels reference = read_icon(64);
    ASSERT_FALSE(reference.raw.empty());
    // The desktop's sizes, then the web app's.
    for (const int size : {64, 128, 256, 180, 192, 512}) {
        SCOPED_TRACE("icon of " + std::to_string(size) + " pixels");
        const icon_pixels icon = read_icon(size);
        ASSERT_FALSE(icon.raw.empty());
        const int s = size;
        EXPECT_EQ(icon.at(0, 0)[3], 0);
        EXPECT_EQ(icon.at(s - 1, s - 1)[3], 0);
        EXPECT_EQ(icon.at(s / 2, s * 5 / 64)[3], 0);  // the gap between two tiles
        EXPECT_EQ(icon.at(s / 2 - 1, s * 5 / 64)[3], 0);
        // A point on the face of each tile, left of its figure.
        for (const auto &face : {std::pair<int, int>{8, 16}, {40, 16}, {8, 48}, {40, 48}}) {
            // Multiplied before dividing, since 180 / 64 alone would be cut to 2: for 180 pixels,
            // x = 40 becomes 112.
            const std::uint8_t *pixel = icon.at(face.first * s / 64, face.second * s / 64);
            const std::uint8_t *expected = reference.at(face.first, face.second);
            EXPECT_EQ(pixel[3], 255) << "at " << face.first << "," << face.second << " of 64";
            for (int channel = 0; channel < 3; ++channel) {
                // Shades may differ by up to 8 per channel from the 64 pixel icon.
                EXPECT_NEAR(pixel[channel], expected[channel], 8)
                    << "channel " << channel << " at " << face.first << "," << face.second
                    << " of 64";
            }
        }
    }
}

// A launcher crops the maskable icon to a shape of its own, keeping at least
// the circle of 80% of its side: the tiles lie inside it, on black that
// fills every pixel.
TEST(icon_png, the_maskable_icon_keeps_its_tiles_inside_every_crop) {
    const icon_pixels icon = read_icon(192, "kestrelle-maskable");
    ASSERT_FALSE(icon.raw.empty());
    // Pixel indices run from 0 to 191, so their centre is 95.5. The radius is 76.8, half of 80% of
    // the side.
    const double middle = 95.5, keep = 0.4 * 192;
    int lit_inside = 0, lit_outside = 0, see_through = 0;
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 192; ++x) {
            const std::uint8_t *pixel = icon.at(x, y);
            // Counted before black pixels are skipped, so that a transparent black pixel is caught
            // as well.
            if (pixel[3] != 255) ++see_through;
            const bool lit = pixel[0] + pixel[1] + pixel[2] > 0;
            const double dx = x - middle, dy = y - middle;
            if (!lit) continue;
            if (dx * dx + dy * dy <= keep * keep) {
                ++lit_inside;
            } else {
                ++lit_outside;
            }
        }
    }
    EXPECT_EQ(see_through, 0);
    EXPECT_EQ(lit_outside, 0) << "tiles outside the circle every launcher keeps";
    // At least 9217 lit pixels, about half of the circle's area; without this an entirely black
    // icon would pass.
    EXPECT_GT(lit_inside, 192 * 192 / 4) << "no tiles to see";
}
