// The goal of a game: greet, by bumping into it, every piece the player's
// piece can reach.
#pragma once

#include "puzzle/board.h"

#include <bitset>

// One bit per piece number.
using piece_set = std::bitset<piece_count>;

// The pieces other than `player` that stand orthogonally next to a cell the
// player's piece can ever occupy: its own cell and every empty cell joined to
// it through empty cells. Only the player's piece moves, so on a given setup
// this set never changes. Empty when `player` is not on the board.
piece_set reachable_pieces(const board_grid &grid, int player);

// The reachable pieces not yet greeted in this game; set at every setup.
extern piece_set pieces_to_greet;

// Notes that the player's piece bumped into `piece`. True only for the bump
// that greets the last piece still to greet; a piece greeted before, or one
// that was never to greet, changes nothing.
bool greet_piece(int piece);
