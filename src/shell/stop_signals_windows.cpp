// The stop requests on Windows: the console's events (Ctrl+C, Ctrl+Break,
// its window closed, a logoff or shutdown), the C runtime's SIGINT and
// SIGTERM, and the end of the session as the game's window hears of it.
#include <allegro.h>
// After allegro.h, which the Windows header needs before it.
#include <winalleg.h>

#include <csignal>

#include "shell/stop_request.h"

namespace {

// How Windows' own console handler ends a program on any console event, and
// what cmd reports for a program stopped by Ctrl+C (-1073741510).
constexpr UINT stopped_by_console_status = 0xC000013AU;  // STATUS_CONTROL_C_EXIT

extern "C" void record_stop_signal(int signal_number) {
    // The C runtime resets a handler to the default before it calls it.
    std::signal(signal_number, record_stop_signal);
    request_stop(signal_number);
}

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
        request_stop(SIGINT);
        return TRUE;
    case CTRL_BREAK_EVENT:
        request_stop(SIGBREAK);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The process ends as soon as this returns: wait instead, while the
        // main thread shuts the game down and ends it. Windows ends it
        // anyway once its time for the event is up.
        request_stop(SIGTERM);
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

// A program with a window learns of the session's end from its messages,
// not from the console. Runs on the library's window thread. The system
// may end the process as soon as the window has answered WM_ENDSESSION,
// before the main thread has finished; nothing is lost then, the game keeps
// no state. Waiting here would not help: the main thread needs this thread
// to shut the library down.
int on_window_message(HWND, UINT message, WPARAM wparam, LPARAM, int *) {
    if (message == WM_ENDSESSION && wparam) {
        request_stop(SIGTERM);
    }
    return 1;  // and the library handles the message as always
}

}  // namespace

void install_stop_signal_handlers() {
    std::signal(SIGINT, record_stop_signal);
    std::signal(SIGTERM, record_stop_signal);
    std::signal(SIGBREAK, record_stop_signal);
    // Installed last, so it is the console handler asked first.
    SetConsoleCtrlHandler(on_console_event, TRUE);
    win_set_msg_pre_proc(on_window_message);
}

void end_by_signal(int) {
    ExitProcess(stopped_by_console_status);
}
