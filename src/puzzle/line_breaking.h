// Breaking a text into lines of at most `width` characters.
#pragma once

#include <cstddef>

// One line of a broken text: `length` characters of the text with the end
// space appended, from `start` on. The line may run into that end space, which
// is not part of the caller's text: read it with line_character().
struct text_line {
    std::size_t start;
    std::size_t length;
};

// The working text is the text with one space appended, so the end of the
// text breaks like a space. Calls `emit(text_line)` for every line in order.
// `text` is anything indexable by position (a `const char *` in the game); it
// is read at positions below `text_length` only, so it needs no terminator.
//
// A line breaks at the last space within the width, or at once at a newline or
// at the end of the working text; a run of more than `width` characters with
// neither is cut hard. The space or newline at a break is never part of a
// line. A newline that opens a line ends that line empty. Width 0: no lines.
template <class character_source, class line_sink>
void break_lines(const character_source &text, std::size_t text_length, std::size_t width,
                 line_sink &&emit) {
    if (width == 0) {
        return;
    }
    const std::size_t working_length = text_length + 1;  // the appended space
    const auto is_newline = [&](std::size_t i) { return i < text_length && text[i] == '\n'; };
    const auto is_space = [&](std::size_t i) { return i == text_length || text[i] == ' '; };

    std::size_t start = 0;
    while (start < working_length) {
        if (is_newline(start)) {
            emit(text_line{start, 0});
            start += 1;
            continue;
        }
        std::size_t line_break = 0;
        bool has_break = false;
        for (std::size_t i = start + 1; i - start <= width; ++i) {
            if (i == working_length || is_newline(i)) {
                line_break = i;
                has_break = true;
                break;
            }
            if (is_space(i)) {
                line_break = i;
                has_break = true;
            }
        }
        if (has_break) {
            emit(text_line{start, line_break - start});
            start = line_break + 1;
        } else {
            emit(text_line{start, width});
            start += width;
        }
    }
}

// The character at `index` of the working text (the text and its end space).
inline char line_character(const char *text, std::size_t text_length, std::size_t index) {
    return index < text_length ? text[index] : ' ';
}
