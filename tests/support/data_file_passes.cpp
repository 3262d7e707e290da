/*
 * A file passes when the game's fault finder returns an empty result.
 */
#include "support/data_file_passes.h"

bool sprite_sheet_file_passes(const char *path) {
    return find_sprite_sheet_file_fault(path).empty();
}

bool font_file_passes(const char *path) {
    return find_font_file_fault(path).empty();
}
