// The check on a WAV sound, made on its bytes before Allegro's load_sample
// reads it. It mirrors the way the loader walks the file's chunks.
#pragma once

#include "files/byte_reader.h"

// nullptr when load_sample reads the file into one playable sample;
// otherwise a short reason.
const char *find_wav_fault(byte_view file);
