// The library started with no system driver, for running the game's logic
// and drawing without a display: the unit tests and the benchmarks.
#pragma once

// 32-bit colour, the back buffer, a memory bitmap standing in for the screen,
// and the two colours, as start-up leaves them. False when the library would
// not start or a bitmap could not be made.
bool start_library_headless();
