// Loaded into the game with LD_PRELOAD: counts the runner's logic steps (one
// poll_mouse() before each) and its frames (one whole copy to the screen
// each), and notes when the first frame reached the screen. Each call is
// handed on to the library unchanged.
#include "monotonic_clock.h"
#include "probe_counters.h"

#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace {

probe_counters *counters = nullptr;
int (*library_poll_mouse)() = nullptr;
void (*library_blit)(BITMAP *, BITMAP *, int, int, int, int, int, int) = nullptr;

// Maps the counters' file before the game's main starts.
__attribute__((constructor)) void attach_probe() {
    library_poll_mouse = reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "poll_mouse"));
    library_blit = reinterpret_cast<void (*)(BITMAP *, BITMAP *, int, int, int, int, int, int)>(
        dlsym(RTLD_NEXT, "blit"));
    const char *path = std::getenv(probe_file_variable);
    if (path == nullptr) {
        return;
    }
    const int file = open(path, O_RDWR);
    if (file < 0) {
        return;
    }
    void *shared = mmap(nullptr, sizeof(probe_counters), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    if (shared != MAP_FAILED) {
        counters = static_cast<probe_counters *>(shared);
    }
}

}  // namespace

extern "C" int poll_mouse() {
    if (counters != nullptr) {
        counters->steps.fetch_add(1, std::memory_order_relaxed);
    }
    return library_poll_mouse();
}

extern "C" void blit(BITMAP *source, BITMAP *dest, int source_x, int source_y, int dest_x,
                     int dest_y, int width, int height) {
    library_blit(source, dest, source_x, source_y, dest_x, dest_y, width, height);
    if (counters != nullptr && dest == screen && width == SCREEN_W && height == SCREEN_H) {
        counters->frames.fetch_add(1, std::memory_order_relaxed);
        std::int64_t none = 0;
        counters->first_frame_ns.compare_exchange_strong(none, monotonic_ns());
    }
}
