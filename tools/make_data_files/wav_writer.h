// RIFF WAVE files: built chunk by chunk, sound or damaged, and 16-bit signed
// PCM sound.
#pragma once

#include <cstdint>
#include <vector>

#include "byte_buffer.h"

// "RIFF", its size, "WAVE": a file of no chunks yet.
byte_buffer riff_wave_header();
// Appends a chunk and updates the RIFF size; an odd-sized body gets no pad
// byte, which is the caller's to add.
void add_riff_chunk(byte_buffer &file, const char *id, const byte_buffer &body);
// The 16-byte body of a "fmt " chunk; format 1 is PCM.
byte_buffer wav_format_body(unsigned format, unsigned channels, std::uint32_t sample_rate,
                            unsigned bits);

byte_buffer encode_wav16(const std::vector<std::int16_t> &samples, int channels, int sample_rate);
