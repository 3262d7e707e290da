// Breaking the pop-up texts into lines: the layout alone, no drawing.
#include "puzzle/line_breaking.h"
#include "puzzle/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The lines of `text` as strings; a line that a leading newline ends is "".
std::vector<std::string> lines_of(const std::string &text, std::size_t width) {
    std::vector<std::string> lines;
    break_lines(text.c_str(), text.size(), width, [&](const text_line &line) {
        std::string characters;
        for (std::size_t i = line.start; i < line.start + line.length; ++i) {
            characters.push_back(line_character(text.c_str(), text.size(), i));
        }
        lines.push_back(characters);
    });
    return lines;
}

using lines = std::vector<std::string>;

TEST(line_breaking, width_zero_gives_no_lines) {
    for (const char *text : {"", "a", "two words", messages[9]}) {
        EXPECT_TRUE(lines_of(text, 0).empty()) << text;
    }
}

TEST(line_breaking, small_texts) {
    struct layout_case {
        const char *name;
        std::string text;
        std::size_t width;
        lines expected;
    };
    const layout_case cases[] = {
        {"empty text: the end space alone", "", 100, {" "}},
        {"whole word of exactly the width: end space is the break", "abcd", 4, {"abcd"}},
        {"long word cut hard, no letter twice", "abcdefghij", 4, {"abcd", "efgh", "ij "}},
        {"newline within the width ends the line", "ab\ncd", 10, {"ab", "cd "}},
        {"newline ends the line even if a later space fits", "a\nb c", 10, {"a", "b c "}},
        {"last space within the width is the break", "aa bb cc dd", 6, {"aa bb", "cc dd "}},
        {"spaces before the break stay in the line", "ab  cd", 3, {"ab ", "cd "}},
        {"line starting with a space keeps it", "abc  de", 3, {"abc", " de"}},
        {"break space at the very end", "abc ", 3, {"abc", " "}},
        {"run cut hard right before a space", "abcdef gh", 3, {"abc", "def", "gh "}},
        {"width larger than the text", "a b", 1000, {"a b "}},
        // A newline that opens a line ends that line, empty.
        {"text starting with a newline", "\nab", 10, {"", "ab "}},
        {"newline after a newline", "a\n\nb", 10, {"a", "", "b "}},
        {"newline after a break space", "abc \nd", 3, {"abc", "", "d "}},
        {"newline alone", "\n", 5, {"", " "}},
        {"newline last", "ab\n", 5, {"ab", " "}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lines_of(c.text, c.width), c.expected) << c.name;
    }
}

TEST(line_breaking, messages_at_width_100) {
    const std::size_t expected_line_counts[message_count] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 2, 2, 2};
    for (int index = 0; index < message_count; ++index) {
        EXPECT_EQ(lines_of(messages[index], 100).size(), expected_line_counts[index])
            << "text " << index;
    }
    EXPECT_EQ(lines_of(messages[2], 100), lines{"Duis pharetra consequat dui. "});
}

TEST(line_breaking, text_9_in_three_lines) {
    const lines broken = lines_of(messages[9], 100);
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_EQ(broken[0].size(), 98u);
    EXPECT_EQ(broken[0].substr(broken[0].size() - 9), "vel illum");
    EXPECT_EQ(broken[1].size(), 94u);
    EXPECT_EQ(broken[1].substr(broken[1].size() - 11), "qui blandit");
    EXPECT_EQ(broken[2].size(), 77u);
    EXPECT_EQ(broken[2].substr(broken[2].size() - 10), "facilisi. ");
}

TEST(line_breaking, text_10_keeps_its_own_end_space) {
    const lines broken = lines_of(messages[10], 100);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1], "consequat.  ");
}

// A text that records every position read, to show that nothing past the
// text is ever asked for.
struct recording_text {
    const std::string &characters;
    mutable std::size_t highest_read;
    char operator[](std::size_t index) const {
        highest_read = std::max(highest_read, index);
        return characters.at(index);
    }
};

// Over many random texts and widths: the lines and their breaks give back the
// working text in order; every line holds 1 to width characters (only a line
// that a leading newline ends is empty); a break is the last space within the
// width or the first newline; a hard cut happens only where nothing else could
// break.
TEST(line_breaking, random_texts_keep_every_character_once) {
    std::mt19937 generator(20240611);
    const char alphabet[] = "abcdefghij      \n";
    for (int round = 0; round < 3000; ++round) {
        const std::size_t length = generator() % 60;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(alphabet[generator() % (sizeof alphabet - 1)]);
        }
        const std::size_t width = 1 + generator() % 15;
        const std::string working = text + ' ';
        const auto breaks_here = [&](std::size_t i) {
            return i == working.size() || working[i] == ' ' || working[i] == '\n';
        };
        SCOPED_TRACE("text \"" + text + "\" width " + std::to_string(width));

        recording_text source{text, 0};
        std::size_t next_start = 0;
        break_lines(source, text.size(), width, [&](const text_line &line) {
            ASSERT_EQ(line.start, next_start);
            ASSERT_LE(line.start + line.length, working.size());
            if (line.length == 0) {
                ASSERT_EQ(working[line.start], '\n');
                next_start = line.start + 1;
                return;
            }
            ASSERT_LE(line.length, width);
            const std::size_t end = line.start + line.length;
            for (std::size_t i = line.start; i < end; ++i) {
                ASSERT_NE(working[i], '\n');
                ASSERT_EQ(line_character(text.c_str(), text.size(), i), working[i]);
            }
            const std::size_t examined_end = std::min(line.start + width, working.size());
            if (end < working.size() && !breaks_here(end)) {
                // Hard cut: none of the examined characters could have broken.
                ASSERT_EQ(line.length, width);
                for (std::size_t i = line.start + 1; i <= examined_end; ++i) {
                    ASSERT_FALSE(breaks_here(i))
                        << "cut hard at " << end << " past a break at " << i;
                }
                next_start = end;
            } else {
                // Broken at a space: nothing within the width after it could
                // have broken (a newline or the end ends the line at once).
                if (end < working.size() && working[end] == ' ') {
                    for (std::size_t i = end + 1; i <= examined_end; ++i) {
                        ASSERT_FALSE(breaks_here(i)) << "broke at " << end << ", could at " << i;
                    }
                }
                next_start = end + 1;
            }
        });
        if (HasFatalFailure()) {
            return;
        }
        // Every character is in a line or is a break: the last line ends at
        // the appended space or breaks on the end of the working text.
        EXPECT_TRUE(next_start == working.size() || next_start == working.size() + 1) << next_start;
        if (!text.empty()) {
            EXPECT_LT(source.highest_read, text.size());
        }
    }
}

}  // namespace
