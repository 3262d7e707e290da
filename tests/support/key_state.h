// The library's key state, as the headless tests and benchmarks set it.
#pragma once

// Clears every key of the library's key state array: no key is held.
void release_all_keys();
