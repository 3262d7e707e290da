// Windows: since Windows 10 2004 a process that asks for nothing waits in
// steps of the default clock, usually 15.6 ms, and the library's timer
// thread waits for each tick with such a wait: 60 steps a second would come
// in uneven bunches. A period of 1 ms keeps them even. Windows gives the
// period back when a process ends, but says to pair every request with its
// release, which this file does at each end.
#include "shell/fine_timer.h"

#include <allegro.h>
// After allegro.h, which the Windows header needs before it.
#include <winalleg.h>

#include <mmsystem.h>

#include <atomic>
#include <cstdlib>

namespace {

constexpr UINT finest_period_ms = 1;

std::atomic<bool> held{false};

void release_at_exit() {
    release_fine_timer();
}

}  // namespace

void hold_fine_timer() {
    if (timeBeginPeriod(finest_period_ms) == TIMERR_NOERROR) {
        held.store(true);
        std::atexit(release_at_exit);
    }
}

void release_fine_timer() {
    if (held.exchange(false)) {
        timeEndPeriod(finest_period_ms);
    }
}
