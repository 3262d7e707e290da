// The texts that pop up when the player's piece bumps into another.
#pragma once

constexpr int message_count = 13;

extern const char *const messages[message_count];
