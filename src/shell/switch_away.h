// The game while the player has switched to another program (Alt+Tab on
// Windows): it pauses, its tune with it, and comes back when the player
// does; a stop request meanwhile ends it as it would in front.
#pragma once

#include <atomic>

// Whether the game is switched away: written by the platform's side (on the
// library's window thread), read by the scene runner.
inline std::atomic<bool> game_away{false};

// The platform's side, once the display is set: has the library go on
// running the game's threads while it is away (so that the game pauses
// itself and still hears a stop request) and keep game_away.
void pause_when_away();

// While game_away: waits with the tune paused, then drops the ticks counted
// meanwhile, so that the time away is not made up in a burst of steps.
// Returns when the game is back or a stop is requested.
void wait_while_away();
