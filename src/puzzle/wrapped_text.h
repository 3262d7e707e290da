// Drawing a text into the back buffer, broken into lines.
#pragma once

// Draws `text` at (x, y) in the built-in 8 by 8 font, white on black, lines
// 10 pixels apart, each line at most `width` characters. Width 0 draws nothing.
void draw_wrapped_text(const char *text, int x, int y, unsigned width);
