// A font that passes its check loads, has glyphs, and writes a caption.
#include "fuzz_data_file.h"

namespace {
BITMAP *canvas = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    start_library_for_loading("font.pcx");
    canvas = create_bitmap(320, 64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    write_scratch_file(data, size);
    if (!font_file_passes(scratch_file_path.c_str())) {
        return 0;
    }
    FONT *font_read = load_bitmap_font(scratch_file_path.c_str(), nullptr, nullptr);
    if (font_read == nullptr || text_height(font_read) < 1 ||
        get_font_range_begin(font_read, -1) != ' ') {
        std::abort();
    }
    // Every glyph the game might ask for, and some it cannot have.
    textout_ex(canvas, font_read, " !09AZaz~\x7f", 2, 2, makecol(255, 255, 255), -1);
    destroy_font(font_read);
    return 0;
}
