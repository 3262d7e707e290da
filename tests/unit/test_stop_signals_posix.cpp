// A stop signal is recorded as a stop request, unless the game was started
// with it ignored (nohup, a shell's background command): then it stays
// ignored, even though the library has put a handler of its own in place.
// Each case runs in a child process, which may change its own handlers.
#include "forked_child.h"
#include "shell/stop_request.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Stands for the library's handlers, which replace the ignores at its start.
extern "C" void library_handler(int) {
    _exit(99);
}

// In the child: the signal ignored or not at start, the library's handler,
// the game's, then the signal. Exits with what was recorded.
int recorded_after(int signal_number, bool ignored_at_start) {
    std::signal(signal_number, ignored_at_start ? SIG_IGN : SIG_DFL);
    note_stop_signals_ignored_at_start();
    std::signal(signal_number, library_handler);
    install_stop_signal_handlers();
    std::raise(signal_number);
    return stop_request.load();
}

}  // namespace

TEST(stop_signals, each_is_recorded_unless_it_was_ignored_at_start) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        for (const bool ignored : {false, true}) {
            const int recorded = in_child([=] { return recorded_after(signal_number, ignored); });
            EXPECT_EQ(recorded, ignored ? no_stop_request : signal_number)
                << "signal " << signal_number << (ignored ? ", ignored at start" : "");
        }
    }
}
