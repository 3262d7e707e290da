#include "puzzle/wrapped_text.h"

#include "puzzle/line_breaking.h"
#include "shell/game.h"

#include <cstring>
#include <string>

namespace {

constexpr int line_spacing = 10;  // 8-pixel glyphs and a 2-pixel gap

// Every byte of the text is one character cell, read as Latin-1. Control
// characters (those of the high half too) and the no-break space have no
// glyph in the font and are drawn as blanks.
int drawn_character(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 32 || (code >= 127 && code <= 160)) ? ' ' : code;
}

// Appends one character in the library's text encoding (UTF-8 unless changed),
// so that a byte of the high half still draws as exactly one cell.
void append_encoded(std::string &line, int character) {
    char encoded[8];
    line.append(encoded, static_cast<std::size_t>(usetc(encoded, character)));
}

// Printable ASCII is drawn as itself, and in UTF-8 and plain ASCII it is also
// encoded as itself, one byte each.
bool is_plain_ascii(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code < 127;
}

bool ascii_encodes_as_itself() {
    const int format = get_uformat();
    return format == U_UTF8 || format == U_ASCII;
}

// Builds one line in the library's encoding. The text is drawn anew in every
// frame, so the common run of plain ASCII is copied at once rather than
// encoded a character at a time.
void encode_line(std::string &line_text, const char *text, std::size_t text_length,
                 const text_line &line, bool copy_ascii) {
    line_text.clear();
    const std::size_t end = line.start + line.length;
    std::size_t i = line.start;
    if (copy_ascii) {
        const std::size_t text_end = end < text_length ? end : text_length;
        while (i < text_end && is_plain_ascii(text[i])) {
            ++i;
        }
        line_text.append(text + line.start, i - line.start);
    }
    for (; i < end; ++i) {
        append_encoded(line_text, drawn_character(line_character(text, text_length, i)));
    }
    append_encoded(line_text, 0);  // the end mark is as wide as a character
}

}  // namespace

void draw_wrapped_text(const char *text, int x, int y, unsigned width) {
    // The line being drawn; kept between calls so a frame allocates nothing
    // once the longest line has been seen.
    static std::string line_text;

    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    const std::size_t text_length = std::strlen(text);
    const bool copy_ascii = ascii_encodes_as_itself();
    int line_y = y;
    break_lines(text, text_length, width, [&](const text_line &line) {
        if (line.length > 0) {
            encode_line(line_text, text, text_length, line, copy_ascii);
            textout_ex(buffer, font, line_text.data(), x, line_y, white, black);
        }
        line_y += line_spacing;
    });
}
