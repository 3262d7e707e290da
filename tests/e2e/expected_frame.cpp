// The frames the end-to-end tests expect on the screen, for the harness to
// read through a pipe. Reads requests on standard input, one a line:
//
//   intro
//   title start | title exit       the idle title, that entry selected
//   score N                        the final score N
//   message_start TEXT             the pop-up's first characters of TEXT
//
// and writes for each a frame of the screen's size, 4 bytes a pixel, blue,
// green, red, 0, row after row. With "regions" after the font, writes instead the
// screen regions the harness looks at, one a line: name x y width height.
#include "support/expected_frames.h"
#include "support/headless.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

void write_frame(BITMAP *frame) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(frame->w) * frame->h * 4);
    std::size_t i = 0;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            const int pixel = getpixel(frame, x, y);
            bytes[i++] = static_cast<unsigned char>(getb(pixel));
            bytes[i++] = static_cast<unsigned char>(getg(pixel));
            bytes[i++] = static_cast<unsigned char>(getr(pixel));
            bytes[i++] = 0;
        }
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// The rest of `line` after `word` and one space, when the line starts so.
bool after_word(const std::string &line, const char *word, std::string &rest) {
    const std::string prefix = std::string(word) + " ";
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    rest = line.substr(prefix.size());
    return true;
}

bool draw_request(BITMAP *frame, FONT *loaded_font, const std::string &line) {
    std::string rest;
    if (line == "intro") {
        draw_expected_intro(frame, loaded_font);
    } else if (line == "title start" || line == "title exit") {
        draw_expected_title(frame, loaded_font, line == "title start" ? 0 : 1);
    } else if (after_word(line, "score", rest)) {
        char *end = nullptr;
        const long value = std::strtol(rest.c_str(), &end, 10);
        if (rest.empty() || *end != '\0') {
            return false;
        }
        draw_expected_score(frame, loaded_font, static_cast<int>(value));
    } else if (after_word(line, "message_start", rest)) {
        draw_expected_message_start(frame, rest.c_str());
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[]) {
    const bool regions = argc == 3 && std::string(argv[2]) == "regions";
    if (argc != 2 && !regions) {
        std::fprintf(stderr, "usage: %s FONT [regions]  (requests on standard input)\n", argv[0]);
        return 2;
    }
    if (regions) {
        for (int i = 0; i < screen_region_count; ++i) {
            const screen_region &r = screen_regions[i];
            std::printf("%s %d %d %d %d\n", r.name, r.x, r.y, r.width, r.height);
        }
        return 0;
    }
    if (!start_headless()) {
        std::fprintf(stderr, "the graphics library did not start\n");
        return 1;
    }
    FONT *loaded_font = load_bitmap_font(argv[1], nullptr, nullptr);
    if (loaded_font == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    BITMAP *const frame = buffer;

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!draw_request(frame, loaded_font, line)) {
            std::fprintf(stderr, "bad request: %s\n", line.c_str());
            return 2;
        }
        write_frame(frame);
    }
    return 0;
}
END_OF_MAIN()
