// The 64 by 64 desktop icon: four piece tiles, 1 2 over 3 4, each shrunk to
// 32 by 32, transparent where the tiles are.
#pragma once

#include <cstdint>
#include <vector>

constexpr int icon_size = 64;

// Straight (not premultiplied) RGBA bytes, top row first.
std::vector<std::uint8_t> render_icon_rgba();
