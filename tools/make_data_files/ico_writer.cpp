#include "ico_writer.h"

#include <cstddef>

#include "png_writer.h"

namespace {

constexpr std::uint32_t directory_size = 6;
constexpr std::uint32_t entry_size = 16;
constexpr std::uint32_t info_header_size = 40;

// A 32-bit bitmap as an icon stores it: the header gives twice the height
// (the colour rows, then the mask rows), both bottom-up; a set mask bit marks
// a transparent pixel for the Windows that ignore the alpha channel.
byte_buffer icon_bitmap(const ico_picture &picture) {
    const int size = picture.size;
    const std::size_t mask_row = ((static_cast<std::size_t>(size) + 31) / 32) * 4;
    byte_buffer out;
    put_u32le(out, info_header_size);
    put_u32le(out, static_cast<std::uint32_t>(size));
    put_u32le(out, static_cast<std::uint32_t>(size) * 2);
    put_u16le(out, 1);   // planes
    put_u16le(out, 32);  // bits per pixel
    put_u32le(out, 0);   // no compression
    put_u32le(out, static_cast<std::uint32_t>(size * size * 4 + mask_row * size));
    put_u32le(out, 0);
    put_u32le(out, 0);
    put_u32le(out, 0);
    put_u32le(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t *p = &picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            put_bytes(out, {p[2], p[1], p[0], p[3]});
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        byte_buffer row(mask_row, 0);
        for (int x = 0; x < size; ++x) {
            if (picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0) {
                row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

byte_buffer encode_ico(const std::vector<ico_picture> &pictures) {
    std::vector<byte_buffer> images;
    for (const ico_picture &picture : pictures) {
        images.push_back(picture.size == 256
                             ? encode_png_rgba(picture.rgba.data(), picture.size, picture.size)
                             : icon_bitmap(picture));
    }
    byte_buffer out;
    put_u16le(out, 0);  // reserved
    put_u16le(out, 1);  // an icon, not a cursor
    put_u16le(out, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset =
        directory_size + entry_size * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const unsigned side = static_cast<unsigned>(pictures[i].size) & 0xFFu;  // 256 is 0
        put_u8(out, side);
        put_u8(out, side);
        put_u8(out, 0);     // no palette
        put_u8(out, 0);     // reserved
        put_u16le(out, 1);  // planes
        put_u16le(out, 32);
        put_u32le(out, static_cast<std::uint32_t>(images[i].size()));
        put_u32le(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const byte_buffer &image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}
