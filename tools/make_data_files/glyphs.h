// Pixel designs of the game font, ASCII 32 to 126.
//
// Each glyph is 8 rows of '#' (ink) and '.' (paper), all rows equally wide;
// the width varies per glyph. Capitals and figures use rows 0 to 6, small
// letters rows 2 to 6, and row 7 holds the descenders.
#pragma once

constexpr int first_glyph = 32;
constexpr int last_glyph = 126;
constexpr int glyph_count = last_glyph - first_glyph + 1;
constexpr int glyph_rows = 8;

struct glyph_design {
    char ch;
    const char *rows[glyph_rows];
};

// The design of ASCII code ch, for first_glyph <= ch <= last_glyph.
const glyph_design &glyph_for(int ch);
