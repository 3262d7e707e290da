// Loaded into the game with LD_PRELOAD: counts the runner's logic steps (one
// poll_mouse() before each) and its frames (one whole copy to the screen
// each), notes when the first frame reached the screen, and times the slow
// library calls of start-up. Each call is handed on to the library unchanged.
#include "monotonic_clock.h"
#include "probe_counters.h"

#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace {

probe_counters *counters = nullptr;

// The library's own entry points, found behind the probe's.
template <class function>
function *next_definition(const char *name) {
    return reinterpret_cast<function *>(dlsym(RTLD_NEXT, name));
}

std::int64_t page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Calls made from inside a timed call (the font loader reads a bitmap, say)
// belong to the outer one.
thread_local int timed_depth = 0;

// One instance per phase, so each keeps its own library entry point.
template <start_up_phase phase, class function, class... arguments>
auto timed(const char *name, arguments... values) {
    static function *library_call = next_definition<function>(name);
    if (counters == nullptr || timed_depth > 0) {
        return library_call(values...);
    }
    ++timed_depth;
    const std::int64_t faults_before = page_faults();
    const std::int64_t before = monotonic_ns();
    auto result = library_call(values...);
    counters->phase_ns[phase].fetch_add(monotonic_ns() - before);
    counters->phase_faults[phase].fetch_add(page_faults() - faults_before);
    --timed_depth;
    return result;
}

// Maps the counters' file before the game's main starts.
__attribute__((constructor)) void attach_probe() {
    const char *path = std::getenv(probe_file_variable);
    if (path == nullptr) {
        return;
    }
    const int file = open(path, O_RDWR);
    if (file < 0) {
        return;
    }
    void *shared =
        mmap(nullptr, sizeof(probe_counters), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    if (shared != MAP_FAILED) {
        counters = static_cast<probe_counters *>(shared);
        counters->loaded_ns.store(monotonic_ns());
    }
}

}  // namespace

extern "C" {

// allegro_init() is an inline wrapper around this.
int _install_allegro_version_check(int system_id, int *errno_ptr, int (*atexit_ptr)(void (*)()),
                                   int version) {
    return timed<phase_library, int(int, int *, int (*)(void (*)()), int)>(
        "_install_allegro_version_check", system_id, errno_ptr, atexit_ptr, version);
}

int install_sound(int digital, int midi, const char *unused) {
    return timed<phase_sound_start, int(int, int, const char *)>("install_sound", digital, midi,
                                                                 unused);
}

SAMPLE *load_sample(const char *path) {
    return timed<phase_sound_file, SAMPLE *(const char *)>("load_sample", path);
}

int install_keyboard() {
    return timed<phase_keyboard, int()>("install_keyboard");
}

int set_gfx_mode(int card, int width, int height, int virtual_width, int virtual_height) {
    return timed<phase_video_mode, int(int, int, int, int, int)>(
        "set_gfx_mode", card, width, height, virtual_width, virtual_height);
}

BITMAP *load_bitmap(const char *path, RGB *palette) {
    return timed<phase_sprite_sheet, BITMAP *(const char *, RGB *)>("load_bitmap", path, palette);
}

FONT *load_bitmap_font(const char *path, RGB *palette, void *unused) {
    return timed<phase_font, FONT *(const char *, RGB *, void *)>("load_bitmap_font", path, palette,
                                                                  unused);
}

int poll_mouse() {
    static auto *library_poll_mouse = next_definition<int()>("poll_mouse");
    if (counters != nullptr) {
        counters->steps.fetch_add(1, std::memory_order_relaxed);
    }
    return library_poll_mouse();
}

void blit(BITMAP *source, BITMAP *dest, int source_x, int source_y, int dest_x, int dest_y,
          int width, int height) {
    static auto *library_blit =
        next_definition<void(BITMAP *, BITMAP *, int, int, int, int, int, int)>("blit");
    library_blit(source, dest, source_x, source_y, dest_x, dest_y, width, height);
    if (counters != nullptr && dest == screen && width == SCREEN_W && height == SCREEN_H) {
        counters->frames.fetch_add(1, std::memory_order_relaxed);
        std::int64_t none = 0;
        if (counters->first_frame_ns.compare_exchange_strong(none, monotonic_ns())) {
            counters->first_frame_faults.store(page_faults());
        }
    }
}

}  // extern "C"
