// The goal of a game: greet every piece the player's piece can reach, by
// bumping into it.
#pragma once

#include "puzzle/reachability.h"

// The reachable pieces not yet greeted in this game; set at every setup.
extern piece_set pieces_to_greet;

// Notes that the player's piece bumped into `piece`. True only for the bump
// that greets the last piece still to greet; a piece greeted before, or one
// that was never to greet, changes nothing.
bool greet_piece(int piece);
