// Writes small, valid data files as extra fuzz seeds: the shipped files are
// large, and most mutations of a large file land in its pixels or samples
// rather than in the headers and codes the checks are about.
// Usage: make_fuzz_seeds FOLDER (makes FOLDER/sheet, FOLDER/font, FOLDER/sound)
#include "bmp_writer.h"
#include "byte_buffer.h"
#include "pcx_writer.h"
#include "wav_writer.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bytes = byte_buffer;

// 500 by 200, 8 bits, run-length encoded: two runs a row, a jump and a few
// literal pixels, then the end of the picture.
bytes sheet_rle8() {
    constexpr std::uint32_t width = 500;
    constexpr std::uint32_t height = 200;
    bytes pixels;
    for (std::uint32_t row = 0; row < height; ++row) {
        if (row == 100) {
            pixels.insert(pixels.end(),
                          {0, 2, 10, 0, 0, 4, 1, 2, 3, 4, 0, 0});  // jump right, 4 literals
            continue;
        }
        pixels.insert(pixels.end(), {250, static_cast<std::uint8_t>(row), 250, 7, 0, 0});
    }
    pixels.insert(pixels.end(), {0, 1});
    bytes b = bmp_headers({width, height, 8, 1, 256, static_cast<std::uint32_t>(pixels.size())});
    for (std::uint32_t i = 0; i < 256; ++i) {
        set_u32le(b, 54 + 4 * i, i * 0x010101);  // a grey ramp
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Three glyphs of 5 by 7 in boxes of the border colour, one plane or three.
bytes font_pcx(int planes) {
    constexpr int box = 6;
    constexpr int width = 3 * box + 1;
    constexpr int height = 8 + 1;
    constexpr int bytes_per_line = width + 1;
    bytes b = pcx_header(width, height, planes, bytes_per_line);
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < bytes_per_line; ++x) {
                const bool border = x < width && (x % box == 0 || y == 0 || y == height - 1);
                const bool ink = !border && x < width && (x + y) % 3 == 0;
                std::uint8_t value = ink ? 1 : 0;
                if (planes == 1 && border) {
                    value = 255;
                } else if (planes == 3) {
                    value = border ? (plane < 2 ? 255 : 0) : (ink ? 255 : 0);
                }
                b.push_back(0xc1);
                b.push_back(value);
            }
        }
    }
    if (planes == 1) {
        b.push_back(12);
        for (int i = 0; i < 768; ++i) {
            b.push_back(static_cast<std::uint8_t>(i / 3));
        }
    }
    return b;
}

bytes sound_wav(std::uint32_t channels, std::uint32_t bits, bool with_list) {
    constexpr std::uint32_t frames = 64;
    constexpr std::uint32_t rate = 22050;
    const std::uint32_t data_bytes = frames * channels * bits / 8;
    bytes samples;
    for (std::uint32_t i = 0; i < data_bytes; ++i) {
        samples.push_back(static_cast<std::uint8_t>(128 + (i % 16) * 4));
    }
    bytes b = riff_wave_header();
    add_riff_chunk(b, "fmt ", wav_format_body(1, channels, rate, bits));
    add_riff_chunk(b, "data", samples);
    if (with_list) {
        bytes info;
        put_text(info, "INFO");
        add_riff_chunk(b, "LIST", info);
    }
    return b;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const char *sub : {"", "/sheet", "/font", "/sound"}) {
        mkdir((folder + sub).c_str(), 0755);
    }
    const bool written =
        write_file(folder + "/sheet/rle8_500x200.bmp", sheet_rle8()) &&
        write_file(folder + "/font/glyphs_8bit.pcx", font_pcx(1)) &&
        write_file(folder + "/font/glyphs_24bit.pcx", font_pcx(3)) &&
        write_file(folder + "/sound/mono_8bit.wav", sound_wav(1, 8, false)) &&
        write_file(folder + "/sound/stereo_16bit_list.wav", sound_wav(2, 16, true));
    if (!written) {
        std::perror(folder.c_str());
        return 1;
    }
    return 0;
}
