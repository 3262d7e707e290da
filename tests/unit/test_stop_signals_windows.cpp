// The ways Windows asks a program to stop record the same request as a
// POSIX stop signal, and a stop signal ends the process as Windows ends a
// console program stopped by Ctrl+C.
#include "shell/stop_request.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

namespace {

// Delivers a console event as the system does: it starts a thread in the
// program at kernelbase's CtrlRoutine, which calls the program's handlers.
// (Wine delivers Ctrl+C from a terminal the same way.) The test program then
// needs no console, and no other program sees the event.
void deliver_console_event(DWORD event) {
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleA("kernelbase.dll"), "CtrlRoutine")));
    ASSERT_NE(routine, nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, routine,
                                       reinterpret_cast<void *>(std::uintptr_t{event}), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    CloseHandle(thread);
}

// A console event is served on a thread of its own.
int request_within_a_second() {
    for (int waited = 0; waited < 100 && !stop_requested(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return stop_request.load();
}

struct stop_signals : testing::Test {
    void TearDown() override { request_stop(no_stop_request); }
};

}  // namespace

TEST_F(stop_signals, the_console_events_and_the_runtime_signals_record_a_stop) {
    install_stop_signal_handlers();
    const struct {
        const char *what;
        void (*send)();
        int recorded;
    } cases[] = {
        {"Ctrl+C", [] { deliver_console_event(CTRL_C_EVENT); }, SIGINT},
        {"Ctrl+Break", [] { deliver_console_event(CTRL_BREAK_EVENT); }, SIGBREAK},
        {"raise(SIGINT)", [] { std::raise(SIGINT); }, SIGINT},
        {"raise(SIGTERM)", [] { std::raise(SIGTERM); }, SIGTERM},
        // The runtime resets a handler before it calls it: a second one must
        // still be caught.
        {"raise(SIGTERM) again", [] { std::raise(SIGTERM); }, SIGTERM},
        // Last: its handler keeps the event's thread (and the console's
        // handler lock) until the process ends, as the game's shutdown needs.
        {"console closed", [] { deliver_console_event(CTRL_CLOSE_EVENT); }, SIGTERM},
    };
    for (const auto &c : cases) {
        request_stop(no_stop_request);
        c.send();
        EXPECT_EQ(request_within_a_second(), c.recorded) << c.what;
    }
}

TEST(stop_signals_death, a_stop_signal_ends_the_process_with_status_control_c_exit) {
    EXPECT_EXIT(end_by_signal(SIGINT), testing::ExitedWithCode(static_cast<int>(0xC000013AU)), "");
    EXPECT_EXIT(end_by_signal(SIGTERM), testing::ExitedWithCode(static_cast<int>(0xC000013AU)), "");
}
