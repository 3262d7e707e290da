// The final-score scene's own state.
#pragma once

#include <cstddef>

// "score:" and the longest 32-bit number, "-2147483648", with the NUL.
constexpr std::size_t score_text_size = 18;

// The score line, formatted anew in every frame just before it is drawn.
extern char score_text[score_text_size];
