// How start-up gives up: a message box with the reason, then exit status 1.
#pragma once

#include <string>

constexpr int startup_failure_status = 1;

// Shows `what` and the library's error text, then ends the process.
[[noreturn]] void stop_start_up(const char *what);

// Clears the library's error text before a start-up step, so that a failure's
// message carries that step's reason or none: never an earlier step's, such
// as the sound driver's, after which start-up goes on.
void clear_library_error();

// Runs a start-up step, a library call that returns 0 when it worked, and
// stops start-up with `what` when it did not.
template <class library_call>
void run_start_up_step(const char *what, library_call step) {
    clear_library_error();
    if (step() != 0) {
        stop_start_up(what);
    }
}

// Shows "Error loading <path>: <fault>", then ends the process.
[[noreturn]] void stop_start_up_loading(const char *path, const std::string &fault);

// Why the graphics system would not start, in words a player can act on: the
// library's own text when it has one, otherwise what the X display setting
// `display` (the value of DISPLAY; may be null) suggests.
std::string graphics_failure_reason(const char *display, const char *library_error);
