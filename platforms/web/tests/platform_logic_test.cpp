// The web platform's own logic, where a fault would hide from the eye: the
// key map, the tap rule and the timer's pace. Built with emscripten against
// the web library itself and run under node.
#define ALLEGRO_NO_MAGIC_MAIN
#include "allegro/platform/aintweb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the table below: a browser key name and the scancode it must give, where 0 means the
// library has no such key.
struct key_case {
    const char *code;
    int scancode;
};

TEST(key_map, physical_keys_map_to_the_library_scancodes) {
    const key_case cases[] = {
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
        // Names the library has no key for, and near misses.
        {"Lang1", 0},
        {"keya", 0},
        {"Key", 0},
        {"F13", 0},
        {"", 0},
    };
    // All rows share one expectation, so the message quotes the name; a failing row does not stop
    // those after it.
    for (const key_case &each : cases) {
        EXPECT_EQ(_web_scancode_of(each.code), each.scancode) << '"' << each.code << '"';
    }
    EXPECT_EQ(_web_scancode_of(nullptr), 0) << "no code maps to no key";
}

// The slots whose kept-back release is due now, in order (each taken).
std::vector<int> due_releases(WEB_TAPS &taps) {
    std::vector<int> slots;
    // Slot 0 stands for no key, so the search starts at 1. Each later search starts one past the
    // slot just found, which gives rising slot order, and a negative result ends it.
    for (int slot = _web_tap_next_due(&taps, 1); slot >= 0;
         slot = _web_tap_next_due(&taps, slot + 1)) {
        slots.push_back(slot);
    }
    return slots;
}

class tap_rule : public testing::Test {
protected:
    // The slots are declared without an initial value, so they are cleared before each test body.
    void SetUp() override { _web_taps_clear(&taps); }
    WEB_TAPS taps;
};

TEST_F(tap_rule, a_tap_within_one_step_is_let_go_once_after_a_step) {
    EXPECT_TRUE(_web_tap_press(&taps, KEY_DOWN)) << "a tap's press is new";
    EXPECT_FALSE(_web_tap_release(&taps, KEY_DOWN)) << "a tap's release is kept back";
    EXPECT_TRUE(due_releases(taps).empty()) << "nothing is due before a step has run";
    // The step makes the release due: the same query came back empty just before it.
    _web_taps_step_ran(&taps);
    EXPECT_EQ(due_releases(taps), std::vector<int>{KEY_DOWN});
    EXPECT_TRUE(due_releases(taps).empty()) << "a kept-back release comes once";
    EXPECT_FALSE(_web_tap_release(&taps, KEY_DOWN)) << "the key is up once let go";
}

TEST_F(tap_rule, a_key_held_through_a_step_is_let_go_at_once) {
    _web_tap_press(&taps, KEY_SPACE);
    _web_taps_step_ran(&taps);
    EXPECT_TRUE(_web_tap_release(&taps, KEY_SPACE));
    EXPECT_TRUE(due_releases(taps).empty());
}

TEST_F(tap_rule, a_press_again_before_the_kept_back_release_keeps_the_key_down) {
    _web_tap_press(&taps, KEY_LEFT);
    _web_tap_release(&taps, KEY_LEFT);
    // The first release was kept back, so for the game the key never went up and must not be
    // reported as pressed twice.
    EXPECT_FALSE(_web_tap_press(&taps, KEY_LEFT)) << "a press of a key still down is not new";
    _web_taps_step_ran(&taps);
    EXPECT_TRUE(due_releases(taps).empty()) << "the second press cancels the kept-back release";
    EXPECT_TRUE(_web_tap_release(&taps, KEY_LEFT)) << "held through a step: let go at once";
}

// Only a step that runs after the press counts; an earlier one must not let the release through at
// once.
TEST_F(tap_rule, a_step_before_the_press_does_not_see_it) {
    _web_taps_step_ran(&taps);
    _web_tap_press(&taps, KEY_UP);
    EXPECT_FALSE(_web_tap_release(&taps, KEY_UP));
}

TEST_F(tap_rule, two_taps_in_one_step_the_mouse_button_among_them_are_each_kept_back) {
    _web_tap_press(&taps, KEY_ESC);
    _web_tap_press(&taps, WEB_TAP_MOUSE_BUTTON);
    _web_tap_release(&taps, KEY_ESC);
    _web_tap_release(&taps, WEB_TAP_MOUSE_BUTTON);
    _web_taps_step_ran(&taps);
    // The order is by slot number, not by time of press. The extra parentheses keep the macro from
    // splitting the list at its comma.
    EXPECT_EQ(due_releases(taps), (std::vector<int>{KEY_ESC, WEB_TAP_MOUSE_BUTTON}));
}

TEST_F(tap_rule, what_is_no_key_at_all_changes_nothing) {
    // 0 and WEB_TAP_SLOTS are the nearest values outside the usable slots on either side.
    EXPECT_FALSE(_web_tap_press(&taps, 0)) << "an unknown key is never down";
    EXPECT_FALSE(_web_tap_press(&taps, WEB_TAP_SLOTS)) << "a slot past the last is never down";
    EXPECT_FALSE(_web_tap_release(&taps, KEY_A)) << "a key never pressed is not released";
}

// Dividing by 1000.0 keeps the fraction: 1193181 units a second give 1193.181 a millisecond.
constexpr double units_per_ms = TIMERS_PER_SECOND / 1000.0;

TEST(pace, a_minute_of_frames_7_ms_apart_gives_60_steps_a_second) {
    const long step = BPS_TO_TIMER(60);
    WEB_PACE pace;
    double now = 1000.0;
    long total = 0;
    long counter = step;
    int steps = 0;

    _web_pace_restart(&pace, now);
    // 60000 / 7 gives 8571 frames, or 59997 ms. A frame is worth 8352.267 units, so dropping the
    // fraction each time would lose about 2288 units by the end.
    for (int i = 0; i < 60000 / 7; i++) {
        now += 7.0;
        const long units = _web_pace_take(&pace, now);
        total += units;
        counter -= units;
        while (counter <= 0) {
            // Adding a step rather than resetting the counter keeps the overshoot, so lateness
            // does not build up.
            counter += step;
            steps++;
        }
    }
    // No fraction lost.
    const long exact = static_cast<long>((now - 1000.0) * units_per_ms);
    EXPECT_GE(total, exact - 1);
    EXPECT_LE(total, exact);
    EXPECT_GE(steps, 3599);
    EXPECT_LE(steps, 3601);
}

TEST(pace, a_long_stall_is_caught_up_only_in_part) {
    WEB_PACE pace;
    _web_pace_restart(&pace, 0.0);
    const long total = _web_pace_take(&pace, 5000.0);
    EXPECT_EQ(total, static_cast<long>(WEB_PACE_MAX_CATCH_UP_MS * units_per_ms));
    // Uncaught, 5 s would be about 300 steps in one go.
    EXPECT_LE(total / BPS_TO_TIMER(60), 15) << "steps at once after a 5 s stall";
}

TEST(pace, after_a_restart_the_time_away_gives_nothing) {
    WEB_PACE pace;
    _web_pace_restart(&pace, 0.0);
    _web_pace_take(&pace, 10.0);
    _web_pace_restart(&pace, 60000.0);
    const long total = _web_pace_take(&pace, 60010.0);
    const long ten_ms = static_cast<long>(10.0 * units_per_ms);
    EXPECT_GE(total, ten_ms);
    // 10 ms is 11931.81 units; the spare unit allows for a fraction left by the first take, as
    // 0.81 + 11931.81 passes 11932.
    EXPECT_LE(total, ten_ms + 1);
}

TEST(pace, a_clock_that_goes_back_gives_nothing) {
    WEB_PACE pace;
    _web_pace_restart(&pace, 500.0);
    // A negative count would raise a counter that subtracts it, and so delay the next step.
    EXPECT_EQ(_web_pace_take(&pace, 400.0), 0);
}

}  // namespace

// Here rather than GoogleTest's: the library has a main of its own, which
// the link would otherwise take.
int main(int argc, char *argv[]) {
    // This must come before the tests run; it takes GoogleTest's own flags out of argv and lowers
    // argc to match.
    testing::InitGoogleTest(&argc, argv);
    // The result is nonzero when a test fails, and becomes the exit status.
    return RUN_ALL_TESTS();
}
