// A request from outside the game to end it: a stop signal (Ctrl+C, a
// logout, a closed terminal, kill) or the window's close button. It is only
// recorded where it arrives; the main thread acts on it: the runner ends the
// scene, the game loop returns, and main shuts the library down and ends the
// process the way the request asks.
#pragma once

#include <atomic>

constexpr int no_stop_request = 0;
// The close button (Alt+F4) ends the game as EXIT on the title does.
constexpr int close_button_request = -1;

// no_stop_request, close_button_request, or the number of the stop signal
// that came. Written by a signal handler or the library's window thread,
// read by the main thread; lock-free, so a handler may store into it.
inline std::atomic<int> stop_request{no_stop_request};
static_assert(std::atomic<int>::is_always_lock_free);

inline void request_stop(int cause) {
    stop_request.store(cause);
}

inline bool stop_requested() {
    return stop_request.load() != no_stop_request;
}

// Routes the stop signals and the close button to request_stop. Call once
// the library has started: it installs handlers of its own for some of these
// signals, and the handler installed last is the one that runs.
void install_stop_requests();

// After the game loop: when a stop signal asked, shuts the library down and
// ends the process by that same signal, so that the shell or the service
// manager sees the stop it asked for. Otherwise returns.
void end_as_stop_request_asks();

// The platform's side, one file per platform: handlers that only record the
// signal, and the end of the process by a signal.
//
// A stop signal the game was started with ignored stays ignored: nohup
// ignores the hang-up so that closing the terminal leaves the game running,
// and a shell's background command ignores Ctrl+C and Ctrl+\. Call
// note_stop_signals_ignored_at_start first thing in main, before the library
// puts handlers of its own in place of those ignores.
void note_stop_signals_ignored_at_start();
void install_stop_signal_handlers();
[[noreturn]] void end_by_signal(int signal_number);
