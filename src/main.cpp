// kestrelle's entry point.
#include "game_loop.h"
#include "shell/game.h"
#include "shell/standard_streams.h"

int main(int, char *[]) {
    // First, before the library opens its files and the X connection.
    open_closed_standard_streams();
    ignore_broken_pipes();
    init_game();
    live_stage stage;
    return run_game_loop(stage);
}
END_OF_MAIN()
