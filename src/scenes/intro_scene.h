// The caption scene's own state.
#pragma once

#include <cstdint>

// Update steps since the caption began; only the caption's init and update
// touch it.
extern std::int32_t intro_timer;
