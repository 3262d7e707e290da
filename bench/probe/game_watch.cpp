// Runs the game under a virtual X display with the step probe loaded, and
// reports one of two figures:
//   game_watch startup <game> <probe library>
//     milliseconds from process start until the first frame was copied to the
//     screen (seen by the probe) and until the intro's white caption could be
//     read back from the X server, then the game's peak resident memory;
//   game_watch rate <game> <probe library> <seconds> [<warm-up seconds>]
//     logic steps and frames per second over a stretch of the given length,
//     after the warm-up (the intro ends after about two seconds).
// The game runs in the current directory with the current environment; the
// caller sees to DISPLAY and to a PATH without a message-box program.
#include "monotonic_clock.h"
#include "probe_counters.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::int64_t ns_per_ms = 1000000;
constexpr std::int64_t ns_per_s = 1000000000;
constexpr std::int64_t give_up_ns = 20 * ns_per_s;

// The caption "brendolt presents" is drawn in white around x 160, y 40 of
// the game's window, which opens at the top left of an empty display.
constexpr int caption_area_width = 512;
constexpr int caption_area_height = 100;

struct running_game {
    pid_t pid = -1;
    probe_counters *counters = nullptr;
    std::int64_t started_ns = 0;  // just before the process was made
    std::string counters_path;    // removed once the game has ended
};

void sleep_ns(std::int64_t ns) {
    timespec pause{static_cast<time_t>(ns / ns_per_s), static_cast<long>(ns % ns_per_s)};
    nanosleep(&pause, nullptr);
}

probe_counters *make_counters_file(std::string &path) {
    char name[] = "/tmp/step_probe.XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
        return nullptr;
    }
    path = name;
    if (ftruncate(file, sizeof(probe_counters)) != 0) {
        close(file);
        return nullptr;
    }
    void *shared =
        mmap(nullptr, sizeof(probe_counters), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return shared == MAP_FAILED ? nullptr : static_cast<probe_counters *>(shared);
}

bool start_game(const char *game, const char *probe_library, running_game &run) {
    run.counters = make_counters_file(run.counters_path);
    if (run.counters == nullptr) {
        std::perror("game_watch: counters file");
        return false;
    }
    run.started_ns = monotonic_ns();
    run.pid = fork();
    if (run.pid == 0) {
        setenv("LD_PRELOAD", probe_library, 1);
        setenv(probe_file_variable, run.counters_path.c_str(), 1);
        // The game's stdout carries its setup log; keep the report clean.
        const int null_file = open("/dev/null", O_WRONLY);
        dup2(null_file, STDOUT_FILENO);
        dup2(null_file, STDERR_FILENO);
        execl(game, game, static_cast<char *>(nullptr));
        _exit(127);
    }
    return run.pid > 0;
}

void stop_game(const running_game &run) {
    kill(run.pid, SIGTERM);
    bool ended = false;
    for (int waited_ms = 0; waited_ms < 1000 && !ended; waited_ms += 10) {
        ended = waitpid(run.pid, nullptr, WNOHANG) == run.pid;
        if (!ended) {
            sleep_ns(10 * ns_per_ms);
        }
    }
    if (!ended) {
        kill(run.pid, SIGKILL);
        waitpid(run.pid, nullptr, 0);
    }
    unlink(run.counters_path.c_str());
}

bool game_has_ended(const running_game &run) {
    return waitpid(run.pid, nullptr, WNOHANG) == run.pid;
}

bool wait_for_first_frame(const running_game &run) {
    while (run.counters->first_frame_ns.load() == 0) {
        if (game_has_ended(run) || monotonic_ns() - run.started_ns > give_up_ns) {
            return false;
        }
        sleep_ns(ns_per_ms / 4);
    }
    return true;
}

bool caption_visible(Display *display) {
    XImage *image = XGetImage(display, DefaultRootWindow(display), 0, 0, caption_area_width,
                              caption_area_height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool white_seen = false;
    for (int y = 0; y < caption_area_height && !white_seen; ++y) {
        for (int x = 0; x < caption_area_width; ++x) {
            if ((XGetPixel(image, x, y) & 0xffffff) == 0xffffff) {
                white_seen = true;
                break;
            }
        }
    }
    XDestroyImage(image);
    return white_seen;
}

// Peak resident memory of the process, in kilobytes, from its status file.
long peak_resident_kb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    std::FILE *status = std::fopen(path.c_str(), "r");
    if (status == nullptr) {
        return -1;
    }
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// What touching fresh memory costs on this machine, in microseconds per page:
// the price of every page fault the game takes while it starts.
double page_fault_us() {
    constexpr std::size_t bytes = 4 << 20;
    const long page = sysconf(_SC_PAGESIZE);
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        return -1.0;
    }
    const std::int64_t before = monotonic_ns();
    for (std::size_t offset = 0; offset < bytes; offset += static_cast<std::size_t>(page)) {
        static_cast<volatile char *>(block)[offset] = 1;
    }
    const std::int64_t spent = monotonic_ns() - before;
    munmap(block, bytes);
    return static_cast<double>(spent) / 1e3 /
           static_cast<double>(bytes / static_cast<std::size_t>(page));
}

double ms_between(std::int64_t from_ns, std::int64_t to_ns) {
    return static_cast<double>(to_ns - from_ns) / ns_per_ms;
}

constexpr const char *phase_names[phase_count] = {
    "library", "sound_start", "sound_file", "keyboard", "video_mode", "sprite_sheet", "font",
};

int measure_startup(const char *game, const char *probe_library) {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "game_watch: cannot open the X display\n");
        return 1;
    }
    if (caption_visible(display)) {
        std::fprintf(stderr, "game_watch: the display is not empty\n");
        return 1;
    }
    const double fault_us = page_fault_us();
    running_game run;
    if (!start_game(game, probe_library, run)) {
        return 1;
    }
    // Reading the screen back keeps the X server busy, so wait for the probe
    // to see the first frame go out before looking: nothing can show sooner.
    if (!wait_for_first_frame(run)) {
        std::fprintf(stderr, "game_watch: no frame from the game\n");
        stop_game(run);
        return 1;
    }
    std::int64_t visible_ns = 0;
    while (visible_ns == 0) {
        if (caption_visible(display)) {
            visible_ns = monotonic_ns();
        } else if (game_has_ended(run) || monotonic_ns() - run.started_ns > give_up_ns) {
            std::fprintf(stderr, "game_watch: the caption never showed\n");
            stop_game(run);
            return 1;
        } else {
            sleep_ns(ns_per_ms / 2);
        }
    }
    sleep_ns(500 * ns_per_ms);  // let the intro run on a little
    const long peak_kb = peak_resident_kb(run.pid);
    stop_game(run);
    XCloseDisplay(display);

    const probe_counters &c = *run.counters;
    const std::int64_t first_frame_ns = c.first_frame_ns.load();
    std::printf("first_frame_ms %.2f visible_ms %.2f peak_resident_kb %ld",
                ms_between(run.started_ns, first_frame_ns), ms_between(run.started_ns, visible_ns),
                peak_kb);
    // Where the time to the first frame went: loading the program and its
    // libraries, the slow library calls, and the rest (the game's own code,
    // the quick library calls and the first touch of the back buffer).
    std::int64_t phases_ns = 0;
    std::printf(" loading_ms %.2f", ms_between(run.started_ns, c.loaded_ns.load()));
    for (int phase = 0; phase < phase_count; ++phase) {
        phases_ns += c.phase_ns[phase].load();
        std::printf(" %s_ms %.2f", phase_names[phase], ms_between(0, c.phase_ns[phase].load()));
    }
    std::printf(" rest_ms %.2f", ms_between(c.loaded_ns.load() + phases_ns, first_frame_ns));
    std::printf(" page_faults %lld fault_us %.1f\n",
                static_cast<long long>(c.first_frame_faults.load()), fault_us);
    return 0;
}

int measure_rate(const char *game, const char *probe_library, double seconds, double warm_up) {
    running_game run;
    if (!start_game(game, probe_library, run)) {
        return 1;
    }
    if (!wait_for_first_frame(run)) {
        std::fprintf(stderr, "game_watch: no frame from the game\n");
        stop_game(run);
        return 1;
    }
    sleep_ns(static_cast<std::int64_t>(warm_up * ns_per_s));
    const std::uint64_t steps_before = run.counters->steps.load();
    const std::uint64_t frames_before = run.counters->frames.load();
    const std::int64_t from_ns = monotonic_ns();
    sleep_ns(static_cast<std::int64_t>(seconds * ns_per_s));
    const std::uint64_t steps_after = run.counters->steps.load();
    const std::uint64_t frames_after = run.counters->frames.load();
    const std::int64_t to_ns = monotonic_ns();
    const bool still_running = !game_has_ended(run);
    stop_game(run);
    if (!still_running) {
        std::fprintf(stderr, "game_watch: the game ended during the measurement\n");
        return 1;
    }
    const double elapsed = static_cast<double>(to_ns - from_ns) / ns_per_s;
    const auto steps = static_cast<double>(steps_after - steps_before);
    const auto frames = static_cast<double>(frames_after - frames_before);
    std::printf("seconds %.3f steps %.0f steps_per_second %.3f frames_per_second %.1f\n", elapsed,
                steps, steps / elapsed, frames / elapsed);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc >= 4 && std::strcmp(argv[1], "startup") == 0) {
        return measure_startup(argv[2], argv[3]);
    }
    if (argc >= 5 && std::strcmp(argv[1], "rate") == 0) {
        const double warm_up = argc >= 6 ? std::atof(argv[5]) : 3.0;
        return measure_rate(argv[2], argv[3], std::atof(argv[4]), warm_up);
    }
    std::fprintf(stderr,
                 "usage: game_watch startup <game> <probe library>\n"
                 "       game_watch rate <game> <probe library> <seconds> [<warm-up seconds>]\n");
    return 2;
}
