#include "files/bmp_check.h"

#include "files/bmp_rle_check.h"

namespace {

constexpr std::size_t bmp_file_header_size = 14;
constexpr std::uint32_t windows_info_size = 40;
constexpr std::uint32_t os2_info_size = 12;
constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_rle8 = 1;
constexpr std::uint32_t bi_rle4 = 2;
constexpr std::uint32_t bi_bitfields = 3;
constexpr std::size_t bitfield_masks_size = 12;

// What the headers say, once they are known to be whole.
struct bmp_header {
    std::size_t headers_end;  // where the colour masks or the palette begin
    picture_size size;
    std::uint32_t bits;
    std::uint32_t compression;
    std::uint32_t pixel_offset;
    bool windows;  // a Windows header; otherwise OS/2's
};

const char *find_header_fault(byte_view file) {
    if (file.size < bmp_file_header_size + 4) {
        return "too short for a BMP header";
    }
    if (!has_text_at(file, 0, "BM")) {
        return "not a BMP file";
    }
    const std::uint32_t info_size = u32_at(file, 14);
    if (info_size != windows_info_size && info_size != os2_info_size) {
        return "a BMP header the loader does not read";
    }
    if (file.size < bmp_file_header_size + info_size) {
        return "too short for a BMP header";
    }
    return nullptr;
}

bmp_header read_header(byte_view file) {
    const bool windows = u32_at(file, 14) == windows_info_size;
    // A negative (top-down) height reads as a huge one here, as it does in
    // the loader on a 64-bit machine, which then allocates a wrapped size.
    const picture_size size = windows ? picture_size{u32_at(file, 18), u32_at(file, 22)}
                                      : picture_size{u16_at(file, 18), u16_at(file, 20)};
    return {bmp_file_header_size + u32_at(file, 14),
            size,
            windows ? u16_at(file, 28) : u16_at(file, 24),
            windows ? u32_at(file, 30) : bi_rgb,
            u32_at(file, 10),
            windows};
}

bool is_bmp_bit_count(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The loader reads the three masks right after the header and the pixels
// right after the masks, whatever the offset says; it knows two sets of masks.
const char *find_bitfields_fault(byte_view file, const bmp_header &header) {
    const std::size_t pixels_at = header.headers_end + bitfield_masks_size;
    if (!header.windows || header.pixel_offset != pixels_at || file.size < pixels_at) {
        return "bit masks not where the loader reads them";
    }
    const std::uint32_t red_mask = u32_at(file, header.headers_end);
    const std::uint32_t blue_mask = u32_at(file, header.headers_end + 8);
    const bool five_bit = blue_mask == 0x001f && (red_mask == 0x7c00 || red_mask == 0xf800);
    const bool eight_bit = blue_mask == 0x0000ff && red_mask == 0xff0000;
    const std::uint32_t stored_bits = five_bit ? 16 : eight_bit ? 32 : 0;
    return stored_bits == header.bits ? nullptr : "bit masks the loader does not read";
}

const char *find_compression_fault(const bmp_header &header) {
    const std::uint32_t compression = header.compression;
    if ((compression == bi_rle8 && header.bits != 8) ||
        (compression == bi_rle4 && header.bits != 4) || compression > bi_bitfields) {
        return "unsupported compression";
    }
    return nullptr;
}

// Rows are padded to whole 32-bit words; a short file would be read on as
// made-up pixels.
const char *find_rows_fault(byte_view file, const bmp_header &header, std::size_t pixels_at) {
    const std::uint64_t row_bytes =
        (static_cast<std::uint64_t>(header.size.width) * header.bits + 31) / 32 * 4;
    if (row_bytes * header.size.height > file.size - pixels_at) {
        return "pixel data cut short";
    }
    return nullptr;
}

// Everything after the size: the pixels as the compression stores them.
const char *find_pixels_fault(byte_view file, const bmp_header &header) {
    if (header.compression == bi_bitfields) {
        const char *fault = find_bitfields_fault(file, header);
        return fault != nullptr
                   ? fault
                   : find_rows_fault(file, header, header.headers_end + bitfield_masks_size);
    }
    // The loader skips byte by byte from the header to this offset: one far
    // past the end of the file keeps it busy for minutes.
    if (header.pixel_offset < header.headers_end || header.pixel_offset > file.size) {
        return "pixel data offset outside the file";
    }
    if (const char *fault = find_compression_fault(header)) {
        return fault;
    }
    if (header.compression == bi_rle8 || header.compression == bi_rle4) {
        return find_bmp_rle_fault(file, header.pixel_offset, header.size,
                                  header.compression == bi_rle4);
    }
    return find_rows_fault(file, header, header.pixel_offset);
}

}  // namespace

const char *find_bmp_fault(byte_view file, picture_bounds bounds) {
    if (const char *fault = find_header_fault(file)) {
        return fault;
    }
    const bmp_header header = read_header(file);
    // The loader allocates width x height without checking the product for
    // overflow, then writes every row into it.
    if (const char *fault = find_size_fault(header.size, bounds)) {
        return fault;
    }
    // Any other count makes a blank 8-bit picture.
    if (!is_bmp_bit_count(header.bits)) {
        return "unsupported bits per pixel";
    }
    return find_pixels_fault(file, header);
}

bool read_bmp_size(byte_view file, picture_size &size) {
    if (find_header_fault(file) != nullptr) {
        return false;
    }
    size = read_header(file).size;
    return true;
}
