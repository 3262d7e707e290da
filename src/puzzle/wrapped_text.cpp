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

}  // namespace

void draw_wrapped_text(const char *text, int x, int y, unsigned width) {
    // The line being drawn; kept between calls so a frame allocates nothing
    // once the longest line has been seen.
    static std::string line_text;

    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    const std::size_t text_length = std::strlen(text);
    int line_y = y;
    break_lines(text, text_length, width, [&](const text_line &line) {
        if (line.length > 0) {
            line_text.clear();
            for (std::size_t i = line.start; i < line.start + line.length; ++i) {
                append_encoded(line_text, drawn_character(line_character(text, text_length, i)));
            }
            append_encoded(line_text, 0);  // the end mark is as wide as a character
            textout_ex(buffer, font, line_text.data(), x, line_y, white, black);
        }
        line_y += line_spacing;
    });
}
