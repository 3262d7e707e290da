// Keys held down in the library's key array, as a player holds them: the six
// keys the scenes read, in named sets that combine with |, as in up | left.
// A set also serves to write down the six key latches.
#pragma once

#include <ostream>

struct key_set {
    bool esc, space, up, down, left, right;
};

constexpr key_set operator|(const key_set &a, const key_set &b) {
    return {a.esc || b.esc,   a.space || b.space, a.up || b.up,
            a.down || b.down, a.left || b.left,   a.right || b.right};
}

bool operator==(const key_set &a, const key_set &b);
std::ostream &operator<<(std::ostream &out, const key_set &keys);

constexpr key_set none{};
constexpr key_set esc{true, false, false, false, false, false};
constexpr key_set space{false, true, false, false, false, false};
constexpr key_set up{false, false, true, false, false, false};
constexpr key_set down{false, false, false, true, false, false};
constexpr key_set left{false, false, false, false, true, false};
constexpr key_set right{false, false, false, false, false, true};
constexpr key_set all_keys = esc | space | up | down | left | right;

// Releases every key, then holds down those in `keys`.
void hold(const key_set &keys);
