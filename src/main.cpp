// kestrelle's entry point.
#include "game_loop.h"
#include "shell/game.h"
#include "shell/standard_streams.h"
#include "shell/stop_request.h"

int main(int, char *[]) {
    // First, before the library opens its files and the X connection.
    open_closed_standard_streams();
    ignore_broken_pipes();
    note_stop_signals_ignored_at_start();
    init_game();
    install_stop_requests();
    live_stage stage;
    const int status = run_game_loop(stage);
    end_as_stop_request_asks();
    return status;
}
END_OF_MAIN()
