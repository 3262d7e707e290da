#include "puzzle/wrapped_text.h"

#include "puzzle/line_breaking.h"
#include "shell/game.h"

#include <cstring>
#include <string>

namespace {

constexpr int line_spacing = 10;  // 8-pixel glyphs and a 2-pixel gap

// Characters the font has no glyph for are drawn as blanks.
char printable(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 32 || code == 127) ? ' ' : c;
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
                line_text.push_back(printable(line_character(text, text_length, i)));
            }
            textout_ex(buffer, font, line_text.c_str(), x, line_y, white, black);
        }
        line_y += line_spacing;
    });
}
