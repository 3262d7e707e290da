// The browser: no signal reaches a page. The player stops the game with EXIT
// on the title, or by closing the tab, which ends it at once.
#include "shell/stop_request.h"

#include <cstdlib>

namespace {

// As a shell reports a process ended by signal N.
constexpr int status_of_signal_base = 128;

}  // namespace

// Nothing is ignored before the page starts the game.
void note_stop_signals_ignored_at_start() {}

void install_stop_signal_handlers() {}

void end_by_signal(int signal_number) {
    std::exit(status_of_signal_base + signal_number);
}
