// The background tune that loops during a puzzle game.
//
// Eight bars in C major (C, Am, F, G, C, Em, F, G): a bell-like arpeggio, a
// soft bass and a flute-like melody, with a light echo. Every sound that runs
// past the end of the loop is folded back onto its start, so the loop joins
// without a seam.
#pragma once

#include <cstdint>
#include <vector>

constexpr int tune_sample_rate = 22050;
constexpr int tune_eighth_samples = 5500;  // about 120 beats per minute
constexpr int tune_bars = 8;
constexpr int tune_eighths_per_bar = 8;
constexpr int tune_length_samples = tune_bars * tune_eighths_per_bar * tune_eighth_samples;

// The whole loop, mono, 16-bit.
std::vector<std::int16_t> render_tune();
