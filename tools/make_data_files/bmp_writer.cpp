/*
 * Builds bitmaps in two steps: bmp_headers writes everything that comes before the pixels, and the
 * caller appends the pixel bytes. encode_bmp24 is one such caller, with no palette. The header
 * values are taken as given and not compared with each other, so the caller must append as many
 * bytes as it announced in pixel_bytes.
 */
#include "bmp_writer.h"

byte_buffer bmp_headers(const bmp_fields &fields) {
    constexpr std::uint32_t file_header_size = 14;
    constexpr std::uint32_t info_header_size = 40;
    constexpr std::uint32_t pixels_per_metre = 2835;  // 72 dpi
    // With 256 palette colours the pixels start at 14 + 40 + 1024 = 1078, without a palette at 54.
    const std::uint32_t data_offset =
        file_header_size + info_header_size + 4 * fields.palette_colours;

    byte_buffer out;
    out.reserve(data_offset + fields.pixel_bytes);
    put_text(out, "BM");
    put_u32le(out, data_offset + fields.pixel_bytes);
    put_u16le(out, 0);
    put_u16le(out, 0);
    put_u32le(out, data_offset);

    put_u32le(out, info_header_size);
    put_u32le(out, fields.width);
    put_u32le(out, fields.height);
    put_u16le(out, 1);  // planes
    put_u16le(out, fields.bits);
    put_u32le(out, fields.compression);
    put_u32le(out, fields.pixel_bytes);
    put_u32le(out, pixels_per_metre);
    put_u32le(out, pixels_per_metre);
    put_u32le(out, fields.palette_colours);  // colours used
    put_u32le(out, 0);                       // important colours: all
    // The fields above come to 54 bytes, so this adds just the zeroed palette, or nothing when
    // there is none.
    out.resize(data_offset, 0);
    return out;
}

byte_buffer encode_bmp24(const rgb8_image &image) {
    // Rounds up to a multiple of four: 5 pixels take 15 bytes, stored as 16.
    const std::uint32_t row_size = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t data_size = row_size * static_cast<std::uint32_t>(image.height);
    byte_buffer out = bmp_headers({static_cast<std::uint32_t>(image.width),
                                   static_cast<std::uint32_t>(image.height), 24, 0, 0, data_size});
    for (int y = image.height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < image.width; ++x) {
            const rgb8 &p = image.at(x, y);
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
