// Line breaking over any text and width: every character of the text lands
// in exactly one line or is the space or newline a line broke at.
#include "puzzle/line_breaking.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // Widths up to 255 cover the hard cut and the pop-up's 100 alike.
    const std::size_t width = data[0];
    const char *text = reinterpret_cast<const char *>(data + 1);
    const std::size_t text_length = size - 1;
    const std::size_t working_length = text_length + 1;
    const auto is_break_character = [&](std::size_t i) {
        const char c = line_character(text, text_length, i);
        return c == ' ' || c == '\n';
    };

    std::vector<text_line> lines;
    break_lines(text, text_length, width, [&](text_line line) {
        lines.push_back(line);
        // Each line costs at least one character of the text.
        if (lines.size() > working_length) {
            std::abort();
        }
    });
    if (width == 0) {
        if (!lines.empty()) {
            std::abort();
        }
        return 0;
    }

    std::size_t covered = 0;  // the characters before this are laid out
    for (const text_line &line : lines) {
        if (line.length > width || line.start + line.length > working_length) {
            std::abort();
        }
        // Between two lines lies nothing or the one character broken at.
        if (line.start != covered && !(line.start == covered + 1 && is_break_character(covered))) {
            std::abort();
        }
        // Only a newline opening a line makes an empty line.
        if (line.length == 0 && line_character(text, text_length, line.start) != '\n') {
            std::abort();
        }
        covered = line.start + line.length;
    }
    // Past the last line: nothing, or the break character that ended it.
    if (covered != working_length &&
        !(covered + 1 == working_length && is_break_character(covered))) {
        std::abort();
    }
    return 0;
}
