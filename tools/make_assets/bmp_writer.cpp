/*
 * Builds a 24-bit bitmap in memory: two headers, then the pixel rows from the bottom of the
 * picture to its top. The sizes are worked out before the first byte is written, so the headers
 * need no patching afterwards. The order of the put calls is the file layout itself, and moving
 * one shifts each field after it.
 */
#include "bmp_writer.h"

byte_buffer encode_bmp24(const rgb8_image &image) {
    constexpr std::uint32_t file_header_size = 14;
    constexpr std::uint32_t info_header_size = 40;
    constexpr std::uint32_t pixels_per_metre = 2835;  // 72 dpi
    // Rows are rounded up to a multiple of four bytes: 3 pixels take 9 bytes and become 12, while
    // 4 pixels take 12 and need no padding.
    const std::uint32_t row_size = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t data_size = row_size * static_cast<std::uint32_t>(image.height);
    const std::uint32_t data_offset = file_header_size + info_header_size;

    byte_buffer out;
    out.reserve(data_offset + data_size);
    put_text(out, "BM");
    put_u32le(out, data_offset + data_size);
    put_u16le(out, 0);
    put_u16le(out, 0);
    put_u32le(out, data_offset);

    put_u32le(out, info_header_size);
    put_u32le(out, static_cast<std::uint32_t>(image.width));
    put_u32le(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
    put_u16le(out, 1);                                         // planes
    put_u16le(out, 24);                                        // bits per pixel
    put_u32le(out, 0);                                         // no compression
    put_u32le(out, data_size);
    put_u32le(out, pixels_per_metre);
    put_u32le(out, pixels_per_metre);
    put_u32le(out, 0);  // colours used: none, no palette
    put_u32le(out, 0);  // important colours: all

    for (int y = image.height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < image.width; ++x) {
            const rgb8 &p = image.at(x, y);
            // The format stores blue first.
            put_u8(out, p.b);
            put_u8(out, p.g);
            put_u8(out, p.r);
            written += 3;
        }
        for (; written < row_size; ++written)
            put_u8(out, 0);
    }
    return out;
}
