// How start-up gives up: a message box with the reason, then exit status 1.
#pragma once

#include <string>

constexpr int startup_failure_status = 1;

// Shows `what` and the library's error text, then ends the process.
[[noreturn]] void stop_start_up(const char *what);

// Shows "Error loading <path>: <fault>", then ends the process.
[[noreturn]] void stop_start_up_loading(const char *path, const std::string &fault);

// Why the graphics system would not start, in words a player can act on: the
// library's own text when it has one, otherwise what the X display setting
// `display` (the value of DISPLAY; may be null) suggests.
std::string graphics_failure_reason(const char *display, const char *library_error);
