#include "support/key_state.h"

#include <allegro.h>

#include <cstring>

void release_all_keys() {
    // The library declares the array volatile, for its keyboard thread;
    // headless, nothing else writes it.
    std::memset(const_cast<char *>(key), 0, KEY_MAX);
}
