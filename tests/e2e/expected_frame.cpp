// Draws the frames the game should show, for the end-to-end tests to compare
// with the screen. Reads commands from standard input, one a line:
//
//   text <game|builtin> <left|centre|right> <x> <y> <white|black> <white|black|none> <text>
//   emit
//
// `text` draws into the frame (the text is the rest of the line, spaces
// included); `emit` writes the frame to standard output as 1024 x 768 pixels
// of 4 bytes, blue, green, red, 0, row after row, and starts a new black one.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int frame_width = 1024;
constexpr int frame_height = 768;

int colour_named(const std::string &name) {
    if (name == "white") return makecol(255, 255, 255);
    if (name == "black") return makecol(0, 0, 0);
    return -1;  // "none": only the glyphs are drawn
}

// Splits off `count` words separated by single spaces; the rest is the text.
bool split_command(const std::string &line, int count, std::vector<std::string> &words,
                   std::string &rest) {
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t space = line.find(' ', at);
        if (space == std::string::npos) return false;
        words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    rest = line.substr(at);
    return true;
}

void emit(BITMAP *frame) {
    std::vector<unsigned char> bytes(frame_width * frame_height * 4);
    std::size_t i = 0;
    for (int y = 0; y < frame_height; ++y) {
        for (int x = 0; x < frame_width; ++x) {
            const int pixel = getpixel(frame, x, y);
            bytes[i++] = static_cast<unsigned char>(getb(pixel));
            bytes[i++] = static_cast<unsigned char>(getg(pixel));
            bytes[i++] = static_cast<unsigned char>(getr(pixel));
            bytes[i++] = 0;
        }
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
    clear_to_color(frame, makecol(0, 0, 0));
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <font.pcx>  (commands on standard input)\n", argv[0]);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    FONT *game_font = load_bitmap_font(argv[1], nullptr, nullptr);
    if (game_font == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    BITMAP *frame = create_bitmap(frame_width, frame_height);
    clear_to_color(frame, makecol(0, 0, 0));

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "emit") {
            emit(frame);
            continue;
        }
        std::vector<std::string> words;
        std::string text;
        if (!split_command(line, 7, words, text) || words[0] != "text") {
            std::fprintf(stderr, "bad command: %s\n", line.c_str());
            return 2;
        }
        FONT *chosen = words[1] == "builtin" ? font : game_font;
        const int x = std::stoi(words[3]);
        const int y = std::stoi(words[4]);
        const int fg = colour_named(words[5]);
        const int bg = colour_named(words[6]);
        if (words[2] == "centre") {
            textout_centre_ex(frame, chosen, text.c_str(), x, y, fg, bg);
        } else if (words[2] == "right") {
            textout_right_ex(frame, chosen, text.c_str(), x, y, fg, bg);
        } else {
            textout_ex(frame, chosen, text.c_str(), x, y, fg, bg);
        }
    }
    return 0;
}
END_OF_MAIN()
