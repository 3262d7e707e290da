#include "pcx_writer.h"

void encode_pcx_scanline(byte_buffer &out, const std::uint8_t *line, int length) {
    constexpr int longest_run = 63;
    int i = 0;
    while (i < length) {
        const std::uint8_t value = line[i];
        int run = 1;
        while (i + run < length && run < longest_run && line[i + run] == value)
            ++run;
        // A lone byte can stand for itself unless its two top bits are set,
        // which would read as a run count.
        if (run > 1 || value >= 0xC0) put_u8(out, 0xC0u | static_cast<unsigned>(run));
        put_u8(out, value);
        i += run;
    }
}

byte_buffer pcx_header(int width, int height, int planes, int bytes_per_line) {
    byte_buffer out;
    put_u8(out, 10);  // manufacturer: ZSoft
    put_u8(out, 5);   // version 3.0 and later, with a 256-colour palette
    put_u8(out, 1);   // run-length encoding
    put_u8(out, 8);   // bits per pixel per plane
    put_u16le(out, 0);
    put_u16le(out, 0);
    put_u16le(out, static_cast<unsigned>(width - 1));
    put_u16le(out, static_cast<unsigned>(height - 1));
    put_u16le(out, 72);  // dpi
    put_u16le(out, 72);
    for (int i = 0; i < 48; ++i)
        put_u8(out, 0);  // 16-colour palette, unused
    put_u8(out, 0);      // reserved
    put_u8(out, static_cast<unsigned>(planes));
    put_u16le(out, static_cast<unsigned>(bytes_per_line));
    put_u16le(out, 1);  // palette holds colours
    put_u16le(out, 0);  // screen size: not given
    put_u16le(out, 0);
    while (out.size() < 128)
        put_u8(out, 0);
    return out;
}

byte_buffer encode_pcx8(const indexed_image &image, const palette256 &palette) {
    // Scanlines are stored with an even number of bytes.
    const int bytes_per_line = (image.width + 1) & ~1;

    byte_buffer out = pcx_header(image.width, image.height, 1, bytes_per_line);

    std::vector<std::uint8_t> line(static_cast<size_t>(bytes_per_line), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            line[static_cast<size_t>(x)] = image.at(x, y);
        encode_pcx_scanline(out, line.data(), bytes_per_line);
    }

    put_u8(out, 12);  // marks the 256-colour palette
    for (const rgb8 &c : palette) {
        put_u8(out, c.r);
        put_u8(out, c.g);
        put_u8(out, c.b);
    }
    return out;
}
