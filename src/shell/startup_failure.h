// How start-up gives up: a message box with the reason, then exit status 1.
#pragma once

constexpr int startup_failure_status = 1;

// Shows `what` and the library's error text, then ends the process.
[[noreturn]] void stop_start_up(const char *what);

// As stop_start_up, with the file's name put into `what_format` (one %s).
[[noreturn]] void stop_start_up_with_file(const char *what_format, const char *path);
