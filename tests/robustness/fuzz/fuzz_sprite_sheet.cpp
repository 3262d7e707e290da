// A sprite sheet that passes its check loads into a picture of the size its
// header gives, within the sheet's bounds.
#include "fuzz_data_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    start_library_for_loading("spritesheet.bmp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    write_scratch_file(data, size);
    if (!sprite_sheet_file_passes(scratch_file_path.c_str())) {
        return 0;
    }
    BITMAP *sheet = load_bitmap(scratch_file_path.c_str(), nullptr);
    if (sheet == nullptr || sheet->w < static_cast<int>(sprite_sheet_bounds.min_width) ||
        sheet->w > static_cast<int>(sprite_sheet_bounds.max_width) ||
        sheet->h < static_cast<int>(sprite_sheet_bounds.min_height) ||
        sheet->h > static_cast<int>(sprite_sheet_bounds.max_height)) {
        std::abort();
    }
    destroy_bitmap(sheet);
    return 0;
}
