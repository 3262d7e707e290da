// The stop requests on Windows. The game is a program with a window and no
// console, so no console event and no C runtime signal ever reaches it: the
// close button, Alt+F4 and taskkill without /f all reach it as the window's
// close (stop_request.cpp), and the end of the session as a message to its
// window, here.
#include <allegro.h>
// After allegro.h, which the Windows header needs before it.
#include <winalleg.h>

#include <csignal>

#include "shell/stop_request.h"

namespace {

// The status Windows gives a program it stops from outside.
constexpr UINT stopped_from_outside_status = 0xC000013AU;  // STATUS_CONTROL_C_EXIT

// Runs on the library's window thread. The system may end the process as
// soon as the window has answered WM_ENDSESSION, before the main thread has
// finished; nothing is lost then, the game keeps no state. Waiting here would
// not help: the main thread needs this thread to shut the library down.
int on_window_message(HWND, UINT message, WPARAM wparam, LPARAM, int *) {
    if (message == WM_ENDSESSION && wparam) {
        request_stop(SIGTERM);
    }
    return 1;  // and the library handles the message as always
}

}  // namespace

// Nothing is ignored or not: no signal reaches a program without a console.
void note_stop_signals_ignored_at_start() {}

void install_stop_signal_handlers() {
    win_set_msg_pre_proc(on_window_message);
}

void end_by_signal(int) {
    ExitProcess(stopped_from_outside_status);
}
