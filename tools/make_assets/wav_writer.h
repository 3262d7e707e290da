// RIFF WAVE file holding 16-bit signed PCM.
#pragma once

#include <cstdint>
#include <vector>

#include "byte_buffer.h"

byte_buffer encode_wav16(const std::vector<std::int16_t> &samples, int channels, int sample_rate);
