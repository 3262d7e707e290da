/*
 * Takes the committed icon apart from its raw bytes and checks it down to single pixels. The
 * picture test splits the file into chunks, unpacks the image data and looks up alpha values in
 * the rows, while a separate test pins the two checksum functions that this unpacking relies on.
 * The icon's path is relative, so the working directory must be the one that holds icons/. Only
 * stored blocks are understood, so an icon with compressed data fails here even if its picture is
 * right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_writer.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Reads the most significant byte first: 00 00 01 02 gives 258. Each byte is widened before its
// shift, as a top byte of 0x80 or more would not fit a signed int.
std::uint32_t be32(const bytes &b, size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct chunk {
    std::string type;
    bytes data;
};

// Splits a PNG into chunks, checking each one's CRC.
std::vector<chunk> read_chunks(const bytes &file) {
    std::vector<chunk> chunks;
    // Starts after the 8-byte signature, which the picture test compares before it calls this.
    size_t at = 8;
    // Length, type and CRC take 4 bytes each, so 12 is the size of a chunk without data, such as
    // IEND.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = be32(file, at);
        // A length that runs past the end stops the walk with `at` short of the file size, so the
        // check after the loop reports it.
        if (at + 12 + length > file.size()) break;
        chunk c{std::string(file.begin() + at + 4, file.begin() + at + 8),
                bytes(file.begin() + at + 8, file.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the 4 extra bytes.
        EXPECT_EQ(crc32_of(file.data() + at + 4, length + 4), be32(file, at + 8 + length)) << c.type;
        chunks.push_back(c);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Undoes a zlib stream made of stored blocks only.
bytes inflate_stored(const bytes &z) {
    bytes out;
    size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= z.size()) {
        last = z[at] & 1;
        EXPECT_EQ(z[at] & 6, 0) << "not a stored block";
        const unsigned length = z[at + 1] | (z[at + 2] << 8);
        const unsigned check = z[at + 3] | (z[at + 4] << 8);
        // A stored block repeats its length with all bits flipped: 5 comes with 0xFFFA.
        EXPECT_EQ(length ^ 0xFFFFu, check);
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + length);
        at += 5 + length;
    }
    EXPECT_TRUE(last);
    // The trailer is big-endian, unlike the block lengths, and sums the unpacked bytes.
    EXPECT_EQ(be32(z, at), adler32_of(out.data(), out.size()));
    return out;
}

}  // namespace

TEST(IconPng, ChecksumsMatchTheirPublishedValues) {
    const std::string digits = "123456789", word = "Wikipedia";
    EXPECT_EQ(crc32_of(reinterpret_cast<const std::uint8_t *>(digits.data()), digits.size()), 0xCBF43926u);
    EXPECT_EQ(adler32_of(reinterpret_cast<const std::uint8_t *>(word.data()), word.size()), 0x11E60398u);
}

TEST(IconPng, IsA64PixelRgbaPictureTransparentAroundTheTiles) {
    std::ifstream in("icons/kestrelle.png", std::ios::binary);
    ASSERT_TRUE(in.good());
    const bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(file.size(), 8u);
    const bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));

    const std::vector<chunk> chunks = read_chunks(file);
    // The count is exact, so an extra text chunk or a second IDAT fails too.
    ASSERT_EQ(chunks.size(), 3u);
    ASSERT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(be32(chunks[0].data, 0), 64u);
    EXPECT_EQ(be32(chunks[0].data, 4), 64u);
    EXPECT_EQ(chunks[0].data[8], 8);  // bits per sample
    EXPECT_EQ(chunks[0].data[9], 6);  // truecolour with alpha
    ASSERT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");

    const bytes raw = inflate_stored(chunks[1].data);
    // Each row is a filter byte and 64 RGBA pixels, 257 bytes, which makes 16448 in all.
    ASSERT_EQ(raw.size(), 64u * (1 + 64 * 4));
    // Steps over the filter byte and takes the samples as they stand; alpha(8, 16) reads byte 16 *
    // 257 + 1 + 32 + 3 = 4148.
    auto alpha = [&](int x, int y) { return raw[static_cast<size_t>(y) * (1 + 64 * 4) + 1 + x * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 63), 0);
    EXPECT_EQ(alpha(32, 5), 0);  // the gap between two tiles
    EXPECT_EQ(alpha(8, 16), 255);
    EXPECT_EQ(alpha(48, 48), 255);
}
