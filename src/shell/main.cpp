// kestrelle's entry point.
#include "shell/game.h"
#include "shell/game_loop.h"

int main(int, char *[]) {
    // Must run first: buffer is null until start-up, and run_scene clears it.
    init_game();
    live_stage stage;
    return run_game_loop(stage);
}
END_OF_MAIN()
