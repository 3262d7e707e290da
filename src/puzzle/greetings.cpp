/*
 * Crosses a bumped piece off the set and reports when that leaves nothing to greet.
 */
#include "puzzle/greetings.h"

piece_set pieces_to_greet;

bool greet_piece(int piece) {
    if (piece < 0 || piece >= piece_count ||
        !pieces_to_greet.test(static_cast<std::size_t>(piece))) {
        return false;
    }
    pieces_to_greet.reset(static_cast<std::size_t>(piece));
    return pieces_to_greet.none();
}
