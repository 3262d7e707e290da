// The Windows icon file as Windows reads it: its directory, a bitmap for
// each small size with the transparency mask, and the 256-pixel PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "icon.h"

namespace {

using bytes = std::vector<std::uint8_t>;

bytes read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file is recorded as a failure and yields an empty vector, so callers check sizes
    // before they index.
    EXPECT_TRUE(in.good()) << path;
    return bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first: the bytes 20 00 in hex give 32. Both at and at + 1 must lie inside b.
std::uint32_t le16(const bytes &b, size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8);
}

std::uint32_t le32(const bytes &b, size_t at) {
    return le16(b, at) | (le16(b, at + 2) << 16);
}

}  // namespace

TEST(icon_ico, holds_every_size_as_windows_reads_it) {
    const bytes file = read_file("icons/kestrelle.ico");
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(le16(file, 0), 0u);
    EXPECT_EQ(le16(file, 2), 1u);  // an icon
    ASSERT_EQ(le16(file, 4), windows_icon_sizes.size());
    // Image data starts right after the 6-byte header and the 16-byte entries, so three sizes
    // would put the first image at 54. From there next tracks where each following image must
    // begin.
    std::uint32_t next = 6 + 16 * static_cast<std::uint32_t>(windows_icon_sizes.size());
    for (size_t i = 0; i < windows_icon_sizes.size(); ++i) {
        const int size = windows_icon_sizes[i];
        SCOPED_TRACE("icon of " + std::to_string(size) + " pixels");
        const size_t entry = 6 + 16 * i;
        EXPECT_EQ(file[entry], size & 0xFF);  // 256 is written as 0
        EXPECT_EQ(file[entry + 1], size & 0xFF);
        EXPECT_EQ(le16(file, entry + 4), 1u);
        EXPECT_EQ(le16(file, entry + 6), 32u);
        const std::uint32_t length = le32(file, entry + 8), offset = le32(file, entry + 12);
        ASSERT_EQ(offset, next) << "images one after another";
        // Added in 64 bits, since a 32-bit sum could wrap round and pass; the copy below relies on
        // this bound.
        ASSERT_LE(std::uint64_t{offset} + length, file.size());
        next = offset + length;
        const bytes image(file.begin() + offset, file.begin() + offset + length);

        if (size == 256) {
            EXPECT_EQ(image, read_file("icons/256x256/kestrelle.png")) << "the desktop icon's PNG";
            continue;
        }
        ASSERT_EQ(le32(image, 0), 40u);
        EXPECT_EQ(le32(image, 4), static_cast<std::uint32_t>(size));
        EXPECT_EQ(le32(image, 8), static_cast<std::uint32_t>(size) * 2);  // colour and mask
        EXPECT_EQ(le16(image, 14), 32u);
        // One bit per pixel, each row padded to a multiple of 4 bytes: 16 pixels take 4 bytes, 48
        // take 8.
        const size_t mask_row = (static_cast<size_t>(size) + 31) / 32 * 4;
        // Fatal, because the loops below index up to this size. For 16 pixels it is 40 + 1024 + 64
        // = 1128 bytes.
        ASSERT_EQ(image.size(), 40 + static_cast<size_t>(size) * size * 4 + mask_row * size);
        // Bottom-up, blue first; the mask marks exactly the transparent pixels.
        const std::vector<std::uint8_t> expected = render_icon_rgba(size);
        // Mismatches are counted, so a bad image gives one failure for its colours and one for its
        // mask, not one per pixel.
        int wrong = 0, wrong_mask = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t *want = &expected[(static_cast<size_t>(y) * size + x) * 4];
                const std::uint8_t *got = &image[40 + ((size - 1 - y) * size + x) * 4];
                wrong += got[0] != want[2] || got[1] != want[1] || got[2] != want[0] ||
                         got[3] != want[3];
                const std::uint8_t mask =
                    image[40 + size * size * 4 + (size - 1 - y) * mask_row + x / 8];
                // The leftmost pixel is the highest bit: x = 10 is bit 5 of the row's second byte.
                // A partly transparent pixel must have its bit clear.
                wrong_mask += ((mask >> (7 - x % 8)) & 1) != (want[3] == 0);
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike the icon";
        EXPECT_EQ(wrong_mask, 0) << "mask bits unlike the icon's transparency";
    }
    // After the last image next is the end of its data, so stray trailing bytes fail here.
    EXPECT_EQ(next, file.size());
}
