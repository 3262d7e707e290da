// The puzzle's step under any sequence of key states: the board keeps its ten
// pieces, the player's piece stays on it, the pop-up index stays in the table
// and a pop-up on screen freezes the board. Whether a step wins the game is
// not looked at here.
#include "puzzle/board.h"
#include "puzzle/messages.h"
#include "puzzle/popup.h"
#include "scenes/puzzle_scene.h"
#include "shell/game.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One bit of an input byte per key the puzzle reads.
constexpr int watched_keys[] = {KEY_ESC, KEY_SPACE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};

std::FILE *setup_log = nullptr;

void check_board() {
    int seen[piece_count] = {};
    for (const auto &row : board) {
        for (const std::int32_t cell : row) {
            if (cell == empty_cell) {
                continue;
            }
            if (cell < 0 || cell >= piece_count) {
                std::abort();
            }
            ++seen[cell];
        }
    }
    for (const int count : seen) {
        if (count != 1) {
            std::abort();
        }
    }
    if (player_piece < 0 || player_piece >= piece_count) {
        std::abort();  // with every piece on the board, it is on the board
    }
    if (message_index < 0 || message_index >= message_count) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setup_log = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    unsigned seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    std::srand(seed);
    // As the title leaves them after START: released since its last press.
    up_latch = down_latch = false;
    start_puzzle_game(setup_log);
    check_board();

    volatile char *keys = const_cast<volatile char *>(key);
    for (std::size_t i = 4; i < size; ++i) {
        for (std::size_t k = 0; k < sizeof watched_keys / sizeof watched_keys[0]; ++k) {
            keys[watched_keys[k]] = (data[i] >> k) & 1;
        }
        const bool frozen = message_shown;
        board_grid before;
        std::memcpy(before, board, sizeof board);
        puzzle_scene::update();
        check_board();
        if (frozen && std::memcmp(before, board, sizeof board) != 0) {
            std::abort();
        }
    }
    return 0;
}
