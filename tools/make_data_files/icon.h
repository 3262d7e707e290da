// The desktop icon at each size the menu may ask for: four piece tiles, 1 2
// over 3 4, each resampled to half the icon's side, transparent where the
// tiles are.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr std::array<int, 3> icon_sizes = {64, 128, 256};

// The sizes home screens ask a web app for: iOS's apple-touch-icon (180),
// and the 192 and 512 of a web app manifest.
constexpr std::array<int, 3> web_icon_sizes = {180, 192, 512};

// The side of the web app's maskable icon, which a launcher crops to its
// own shape (a circle, a rounded square).
constexpr int maskable_icon_size = 192;

// The sizes the Windows icon file holds: those Windows shows in its lists,
// its taskbar and Explorer's large views.
constexpr std::array<int, 4> windows_icon_sizes = {16, 32, 48, 256};

// Straight (not premultiplied) RGBA bytes of a `size` by `size` icon, top row
// first. `size` is even.
std::vector<std::uint8_t> render_icon_rgba(int size);

// The same four tiles on an opaque black square, small enough to lie inside
// the circle of 80% of the side that every launcher's crop keeps.
std::vector<std::uint8_t> render_maskable_icon_rgba(int size);
