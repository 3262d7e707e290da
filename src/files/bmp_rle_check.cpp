#include "files/bmp_rle_check.h"

namespace {

constexpr char cut_short[] = "compressed pixels cut short";
constexpr char outside[] = "compressed run outside the picture";

// Where the decoder writes next: rows run from the bottom (height - 1) up.
struct rle_walk {
    byte_cursor in;
    picture_size size;
    bool four_bit;
    long line;
    long pos;
    bool end_of_line;
    bool end_of_picture;
};

bool inside(const rle_walk &walk, long count) {
    return walk.line >= 0 && walk.line < static_cast<long>(walk.size.height) && walk.pos >= 0 &&
           walk.pos + count <= static_cast<long>(walk.size.width);
}

// `count` pixels at the current place, stored in `stored_bytes` bytes of the
// file (none for a run, which repeats the byte of its code).
const char *take_pixels(rle_walk &walk, std::uint32_t count, std::size_t stored_bytes) {
    if (!inside(walk, count)) {
        return outside;
    }
    if (!walk.in.skip(stored_bytes)) {
        return cut_short;
    }
    walk.pos += count;
    return nullptr;
}

// Literal pixels: 4-bit codes come in 16-bit words of four pixels, 8-bit
// ones a byte each, padded to a word.
std::size_t literal_bytes(const rle_walk &walk, std::uint32_t count) {
    return walk.four_bit ? (count + 3) / 4 * 2 : count + count % 2;
}

const char *take_move(rle_walk &walk) {
    std::uint32_t right = 0;
    std::uint32_t up = 0;
    if (!walk.in.take(right) || !walk.in.take(up)) {
        return cut_short;
    }
    walk.pos += right;
    walk.line -= up;
    return nullptr;
}

// One code: a run, or after a 0 an end of line, the end of the picture, a
// move or literal pixels.
const char *take_code(rle_walk &walk) {
    std::uint32_t count = 0;
    std::uint32_t value = 0;
    if (!walk.in.take(count) || !walk.in.take(value)) {
        return cut_short;
    }
    if (count > 0) {
        return take_pixels(walk, count, 0);
    }
    switch (value) {
    case 0:
        walk.end_of_line = true;
        return nullptr;
    case 1:
        walk.end_of_picture = true;
        return nullptr;
    case 2:
        return take_move(walk);
    default:
        return take_pixels(walk, value, literal_bytes(walk, value));
    }
}

const char *take_line(rle_walk &walk) {
    walk.pos = 0;
    walk.end_of_line = false;
    while (!walk.end_of_line && !walk.end_of_picture) {
        if (const char *fault = take_code(walk)) {
            return fault;
        }
        if (walk.pos - 1 > static_cast<long>(walk.size.width)) {
            walk.end_of_line = true;  // as the decoder does
        }
    }
    return nullptr;
}

}  // namespace

const char *find_bmp_rle_fault(byte_view file, std::size_t pixels_at, picture_size size,
                               bool four_bit) {
    rle_walk walk{
        {file, pixels_at}, size, four_bit, static_cast<long>(size.height) - 1, 0, false, false};
    while (!walk.end_of_picture) {
        if (const char *fault = take_line(walk)) {
            return fault;
        }
        --walk.line;
        if (walk.line < 0) {
            walk.end_of_picture = true;
        }
    }
    return nullptr;
}
