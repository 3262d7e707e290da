// The stop signals on POSIX systems.
#include "shell/stop_request.h"

#include <unistd.h>

#include <csignal>

namespace {

// Ctrl+C, Ctrl+\, a closed terminal, a logout or kill.
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int stop_signal_count = sizeof stop_signals / sizeof stop_signals[0];

// Which of stop_signals the game was started with ignored.
bool ignored_at_start[stop_signal_count] = {};

// The whole handler: one lock-free store.
extern "C" void record_stop_signal(int signal_number) {
    request_stop(signal_number);
}

// As a shell reports a process ended by signal N.
constexpr int status_of_signal_base = 128;

}  // namespace

void note_stop_signals_ignored_at_start() {
    for (int i = 0; i < stop_signal_count; ++i) {
        struct sigaction current = {};
        sigaction(stop_signals[i], nullptr, &current);
        ignored_at_start[i] = current.sa_handler == SIG_IGN;
    }
}

void install_stop_signal_handlers() {
    struct sigaction record = {};
    record.sa_handler = record_stop_signal;
    sigemptyset(&record.sa_mask);
    record.sa_flags = SA_RESTART;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int i = 0; i < stop_signal_count; ++i) {
        sigaction(stop_signals[i], ignored_at_start[i] ? &ignore : &record, nullptr);
    }
}

void end_by_signal(int signal_number) {
    std::signal(signal_number, SIG_DFL);
    sigset_t only_this;
    sigemptyset(&only_this);
    sigaddset(&only_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &only_this, nullptr);
    std::raise(signal_number);
    // Not reached for a signal whose default is to end the process.
    _exit(status_of_signal_base + signal_number);
}
