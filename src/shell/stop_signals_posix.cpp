// The stop signals on POSIX systems.
#include "shell/stop_request.h"

#include <unistd.h>

#include <csignal>

namespace {

// Ctrl+C, Ctrl+\, a closed terminal, a logout or kill.
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The whole handler: one lock-free store.
extern "C" void record_stop_signal(int signal_number) {
    request_stop(signal_number);
}

// As a shell reports a process ended by signal N.
constexpr int status_of_signal_base = 128;

}  // namespace

void install_stop_signal_handlers() {
    struct sigaction action = {};
    action.sa_handler = record_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : stop_signals) {
        sigaction(signal_number, &action, nullptr);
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
