/* The web platform's own logic, where a fault would hide from the eye: the
 * key map, the tap rule and the timer's pace. Built with emscripten against
 * the web library itself and run under node. Prints each failed check and
 * ends with status 1 if any failed. */

#define ALLEGRO_NO_MAGIC_MAIN
#include "wintern.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

#define CHECK(condition, ...)                           \
    do {                                                \
        if (!(condition)) {                             \
            printf("FAIL %s:%d: ", __FILE__, __LINE__); \
            printf(__VA_ARGS__);                        \
            printf("\n");                               \
            failures++;                                 \
        }                                               \
    } while (0)

static void key_map(void) {
    static const struct {
        const char *code;
        int scancode;
    } cases[] = {
        {"KeyA", KEY_A},
        {"KeyZ", KEY_Z},
        {"Digit0", KEY_0},
        {"Digit9", KEY_9},
        {"Numpad0", KEY_0_PAD},
        {"Space", KEY_SPACE},
        {"Escape", KEY_ESC},
        {"Enter", KEY_ENTER},
        {"NumpadEnter", KEY_ENTER_PAD},
        {"ArrowLeft", KEY_LEFT},
        {"ArrowRight", KEY_RIGHT},
        {"ArrowUp", KEY_UP},
        {"ArrowDown", KEY_DOWN},
        {"AltLeft", KEY_ALT},
        {"AltRight", KEY_ALTGR},
        {"ShiftLeft", KEY_LSHIFT},
        {"ShiftRight", KEY_RSHIFT},
        {"F1", KEY_F1},
        {"F12", KEY_F12},
        {"Backquote", KEY_TILDE},
        {"Period", KEY_STOP},
        /* Names the library has no key for, and near misses. */
        {"Lang1", 0},
        {"keya", 0},
        {"Key", 0},
        {"F13", 0},
        {"", 0},
    };
    size_t i;

    for (i = 0; i < sizeof(cases) / sizeof(cases[0]); i++) {
        int got = _web_scancode_of(cases[i].code);
        CHECK(got == cases[i].scancode, "\"%s\" maps to %d, not %d", cases[i].code, got,
              cases[i].scancode);
    }
    CHECK(_web_scancode_of(NULL) == 0, "no code maps to no key");
}

static int due_releases(WEB_TAPS *taps, int *first) {
    int count = 0;
    int slot;

    *first = -1;
    for (slot = _web_tap_next_due(taps, 1); slot >= 0; slot = _web_tap_next_due(taps, slot + 1)) {
        if (*first < 0) *first = slot;
        count++;
    }
    return count;
}

static void tap_rule(void) {
    WEB_TAPS taps;
    int slot;

    /* A tap within one step: its release waits for a step, then comes once. */
    _web_taps_clear(&taps);
    CHECK(_web_tap_press(&taps, KEY_DOWN), "a tap's press is new");
    CHECK(!_web_tap_release(&taps, KEY_DOWN), "a tap's release is kept back before a step");
    CHECK(due_releases(&taps, &slot) == 0, "nothing is due before a step has run");
    _web_taps_step_ran(&taps);
    CHECK(due_releases(&taps, &slot) == 1 && slot == KEY_DOWN, "the tap is let go after a step");
    CHECK(due_releases(&taps, &slot) == 0, "a kept-back release comes once");
    CHECK(!_web_tap_release(&taps, KEY_DOWN), "the key is up once let go");

    /* A key held through a step is let go at once. */
    _web_taps_clear(&taps);
    _web_tap_press(&taps, KEY_SPACE);
    _web_taps_step_ran(&taps);
    CHECK(_web_tap_release(&taps, KEY_SPACE), "a key seen down is let go at once");
    CHECK(due_releases(&taps, &slot) == 0, "and nothing is left due");

    /* Pressed again before its kept-back release: it stays down, and its
     * next release (after a step) is passed on at once. */
    _web_taps_clear(&taps);
    _web_tap_press(&taps, KEY_LEFT);
    _web_tap_release(&taps, KEY_LEFT);
    CHECK(!_web_tap_press(&taps, KEY_LEFT), "a press of a key still down is not new");
    _web_taps_step_ran(&taps);
    CHECK(due_releases(&taps, &slot) == 0, "the second press cancels the kept-back release");
    CHECK(_web_tap_release(&taps, KEY_LEFT), "the key held through a step is let go at once");

    /* A step seen before the press does not count for it. */
    _web_taps_clear(&taps);
    _web_taps_step_ran(&taps);
    _web_tap_press(&taps, KEY_UP);
    CHECK(!_web_tap_release(&taps, KEY_UP), "a step before the press does not see it");

    /* Two taps in one step, the mouse button among them: each kept back. */
    _web_taps_clear(&taps);
    _web_tap_press(&taps, KEY_ESC);
    _web_tap_press(&taps, WEB_TAP_MOUSE_BUTTON);
    _web_tap_release(&taps, KEY_ESC);
    _web_tap_release(&taps, WEB_TAP_MOUSE_BUTTON);
    _web_taps_step_ran(&taps);
    CHECK(due_releases(&taps, &slot) == 2 && slot == KEY_ESC, "both taps are let go after a step");

    /* What is no key at all changes nothing. */
    _web_taps_clear(&taps);
    CHECK(!_web_tap_press(&taps, 0), "an unknown key is never down");
    CHECK(!_web_tap_press(&taps, WEB_TAP_SLOTS), "a slot past the last is never down");
    CHECK(!_web_tap_release(&taps, KEY_A), "a key never pressed is not released");
}

static void pace(void) {
    WEB_PACE pace;
    const long step = BPS_TO_TIMER(60);
    double now = 1000.0;
    long total = 0;
    long counter = step;
    int steps = 0;
    int i;

    /* A minute of frames 7 ms apart: 60 steps a second, no fraction lost. */
    _web_pace_restart(&pace, now);
    for (i = 0; i < 60000 / 7; i++) {
        long units;
        now += 7.0;
        units = _web_pace_take(&pace, now);
        total += units;
        counter -= units;
        while (counter <= 0) {
            counter += step;
            steps++;
        }
    }
    CHECK(total >= (long)((now - 1000.0) * TIMERS_PER_SECOND / 1000.0) - 1 &&
              total <= (long)((now - 1000.0) * TIMERS_PER_SECOND / 1000.0),
          "%ld units in %.0f ms", total, now - 1000.0);
    CHECK(steps >= 3599 && steps <= 3601, "%d steps in a minute", steps);

    /* A long stall is caught up only in part: at most 15 steps at once. */
    _web_pace_restart(&pace, 0.0);
    total = _web_pace_take(&pace, 5000.0);
    CHECK(total == (long)(WEB_PACE_MAX_CATCH_UP_MS * TIMERS_PER_SECOND / 1000.0),
          "a 5 s stall gives %ld units", total);
    CHECK(total / step <= 15, "a stall gives %ld steps at once", total / step);

    /* After a pause (a hidden page) the pace starts again: nothing for the
     * time away. */
    _web_pace_restart(&pace, 0.0);
    _web_pace_take(&pace, 10.0);
    _web_pace_restart(&pace, 60000.0);
    total = _web_pace_take(&pace, 60010.0);
    CHECK(total == (long)(10.0 * TIMERS_PER_SECOND / 1000.0) ||
              total == (long)(10.0 * TIMERS_PER_SECOND / 1000.0) + 1,
          "10 ms after a restart give %ld units", total);

    /* A clock that goes back gives nothing. */
    _web_pace_restart(&pace, 500.0);
    CHECK(_web_pace_take(&pace, 400.0) == 0, "time going back gives units");
}

/* With the same signature as the library's own main, which newer emscripten
 * releases would otherwise link in. */
int main(int argc, char *argv[]) {
    (void)argc;
    (void)argv;
    key_map();
    tap_rule();
    pace();
    if (failures) {
        printf("%d checks failed\n", failures);
        return 1;
    }
    printf("every check passed\n");
    return 0;
}
