// Whether a picture file may be handed to the library's loader, as a yes or
// no: the game itself wants the reason and reads the fault instead.
#pragma once

#include "files/data_files.h"

bool sprite_sheet_file_passes(const char *path);
bool font_file_passes(const char *path);
