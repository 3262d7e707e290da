// Which pieces the player's piece can ever bump into.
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
