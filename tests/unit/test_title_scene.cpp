// The title menu: its keys, its countdown, its end test and its frames.
#include "support/headless.h"
#include "support/key_state.h"
#include "held_keys.h"
#include "scene_frames.h"
#include "scenes/title_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The latches of the four keys the title reads.
struct menu_latches {
    // A set latch blocks its key until a step outside the countdown sees the key up. Up, Down and
    // Escape set theirs when they act; choosing with Space leaves its latch clear.
    bool esc, space, up, down;
};

// One snapshot of the globals the title works on, so that a case can be set and compared whole.
// Choice 0 is START and 1 is EXIT; delay is the number of countdown steps left, 0 when none runs.
struct menu_state {
    int choice, delay;
    bool quit, start;
    menu_latches latches;
    // The latches are compared one by one because menu_latches has no operator== of its own.
    bool operator==(const menu_state &o) const {
        return choice == o.choice && delay == o.delay && quit == o.quit && start == o.start &&
               latches.esc == o.latches.esc && latches.space == o.latches.space &&
               latches.up == o.latches.up && latches.down == o.latches.down;
    }
};

// EXPECT_EQ prints both states through this when they differ. It has to stay in the namespace of
// menu_state, where googletest's lookup finds it.
std::ostream &operator<<(std::ostream &out, const menu_state &s) {
    return out << "{choice " << s.choice << ", delay " << s.delay << ", quit " << s.quit
               << ", start " << s.start << ", latches esc " << s.latches.esc << " space "
               << s.latches.space << " up " << s.latches.up << " down " << s.latches.down << "}";
}

// Writes every field, so no case inherits a latch, flag or countdown from the one before.
// done_flag is not part of the state and stays as it was.
void set_menu(const menu_state &s) {
    menu_choice = s.choice;
    menu_delay = s.delay;
    quit_flag = s.quit;
    start_flag = s.start;
    esc_latch = s.latches.esc;
    space_latch = s.latches.space;
    up_latch = s.latches.up;
    down_latch = s.latches.down;
}

// The fields packed, in the order of menu_state.
// clang-format off
menu_state read_menu() {
    // The braces fill menu_state by position: two bools swapped here would still compile and
    // report the wrong flag or latch.
    return {menu_choice, menu_delay, quit_flag, start_flag,
            {esc_latch, space_latch, up_latch, down_latch}};
}
// clang-format on

constexpr bool T = true, F = false;
constexpr key_set menu_keys = esc | space | up | down;

// The state init leaves, and the idle menu with every key released.
constexpr menu_state fresh_title{0, 0, F, F, {T, T, T, T}};
constexpr menu_state idle_start{0, 0, F, F, {F, F, F, F}};
// Differs from idle_start in the choice alone, so Space raises quit_flag here where it raises
// start_flag there.
constexpr menu_state idle_exit{1, 0, F, F, {F, F, F, F}};

// The steps run in order from before, and only the final state is compared. With {menu_keys, 1},
// {none, 1}, {up, 1} from fresh_title, the first step is blocked by the latches, the second clears
// them, and the third moves the choice from 0 to 1 and sets the Up latch.
struct update_case {
    const char *name;
    menu_state before;
    std::vector<std::pair<key_set, int>> steps;  // keys held, for how many steps
    menu_state after;
};

// One case a row, as a table reads.
// clang-format off
const update_case update_cases[] = {
    {"keys held from the scene before do nothing", fresh_title, {{menu_keys, 3}},
     {0, 0, F, F, {T, T, T, T}}},
    {"released and pressed again they act", fresh_title, {{menu_keys, 1}, {none, 1}, {up, 1}},
     {1, 0, F, F, {F, F, T, F}}},
    {"Up held toggles once", idle_start, {{up, 5}}, {1, 0, F, F, {F, F, T, F}}},
    {"Down toggles as well", idle_exit, {{down, 1}}, {0, 0, F, F, {F, F, F, T}}},
    {"Up and Down fresh together leave the choice", idle_start, {{up | down, 1}},
     {0, 0, F, F, {F, F, T, T}}},
    {"Space on START starts the countdown, latch left clear", idle_start, {{space, 1}},
     {0, 40, F, T, {F, F, F, F}}},
    {"Space on EXIT raises quit_flag after a countdown", idle_exit, {{space, 1}},
     {1, 40, T, F, {F, F, F, F}}},
    {"an arrow and Space together choose the new entry", idle_start, {{space | down, 1}},
     {1, 40, T, F, {F, F, F, T}}},
    {"Escape quits at once, no countdown", idle_start, {{esc, 1}}, {0, 0, T, F, {T, F, F, F}}},
    {"Escape and Space together raise both flags and count down", idle_start,
     {{esc | space, 1}}, {0, 40, T, T, {T, F, F, F}}},
    {"a released key clears its latch", fresh_title, {{none, 1}}, {0, 0, F, F, {F, F, F, F}}},
    {"keys during the countdown are ignored, latches kept", {0, 40, F, T, {F, F, F, F}},
     {{menu_keys, 39}}, {0, 1, F, T, {F, F, F, F}}},
    {"Space still down after the countdown chooses again", {0, 1, F, T, {F, F, F, F}},
     {{space, 2}}, {0, 40, F, T, {F, F, F, F}}},
};
// clang-format on

}  // namespace

TEST(title_scene_update, keys_latches_and_countdown) {
    for (const update_case &c : update_cases) {
        SCOPED_TRACE(c.name);
        set_menu(c.before);
        // The keys stay down for all count updates of a step, which is what tells one long press
        // from several: {up, 5} toggles once.
        for (const auto &[keys, count] : c.steps) {
            hold(keys);
            for (int i = 0; i < count; ++i) {
                title_scene::update();
            }
        }
        EXPECT_EQ(read_menu(), c.after);
    }
    // The key array is shared with the other tests, which would otherwise start with the last
    // row's keys held.
    release_all_keys();
}

// Escape and Space together: the countdown runs all 40 steps whatever is
// pressed meanwhile, then the scene ends with both flags raised.
TEST(title_scene_update, escape_does_not_cut_the_countdown_short) {
    set_menu(idle_start);
    hold(esc | space);
    // This step makes the choice and sets the delay to 40 without counting down yet, so 40 more
    // steps have to follow.
    title_scene::update();
    for (int step = 1; step < 40; ++step) {
        // Even steps press all four keys and odd ones release them, so every press during the
        // countdown is a fresh one. The 39 steps of the loop take the delay from 40 to 1.
        hold(step % 2 == 0 ? menu_keys : none);
        title_scene::update();
        ASSERT_FALSE(title_scene::is_done()) << "ended " << 40 - step << " steps early";
    }
    title_scene::update();
    EXPECT_TRUE(title_scene::is_done());
    // The choice is still 0 in spite of the arrows, and the Escape latch is still set although the
    // key came up many times: the countdown neither reads keys nor clears latches.
    EXPECT_EQ(read_menu(), (menu_state{0, 0, T, T, {T, F, F, F}}));
    release_all_keys();
}

TEST(title_scene_start, opens_on_start_without_countdown) {
    // Each field starts as the opposite of what init has to leave, or at least different from it,
    // so a field that init forgets to write shows up.
    set_menu({1, 7, T, T, {F, F, F, F}});
    title_scene::init();
    EXPECT_EQ(read_menu(), fresh_title);
}

TEST(title_scene_end_test, needs_a_flag_of_its_own_and_the_countdown_over) {
    struct {
        bool quit, start, done;
        int delay;
        bool is_done;
    } const cases[] = {
        {F, F, F, 0, F},
        {T, F, F, 0, T},
        {F, T, F, 0, T},
        {T, T, F, 0, T},
        {T, F, F, 1, F},
        {F, T, F, 40, F},
        // done_flag, still raised by the intro, never ends the title.
        {F, F, T, 0, F},
    };
    for (const auto &c : cases) {
        quit_flag = c.quit;
        start_flag = c.start;
        done_flag = c.done;
        menu_delay = c.delay;
        EXPECT_EQ(title_scene::is_done(), c.is_done) << "quit " << c.quit << " start " << c.start
                                                     << " done " << c.done << " delay " << c.delay;
    }
    // done_flag has to be cleared here by hand, since set_menu in other tests does not touch it.
    quit_flag = start_flag = done_flag = false;
    menu_delay = 0;
}

// The frames after a choice, for each entry chosen: both entries, the chosen
// one left out, both again, black, and both at the end of the countdown.
TEST(title_scene_draw, title_menu_and_blink) {
    // The delays 40 and 39, and 10 and 9, lie on the two sides of a change in what is shown.
    const std::pair<int, title_shows> frames[] = {{40, title_shows::everything},
                                                  {39, title_shows::unselected_only},
                                                  {10, title_shows::everything},
                                                  {9, title_shows::nothing},
                                                  {0, title_shows::everything}};
    for (int choice = 0; choice < 2; ++choice) {
        for (const auto &[delay, content] : frames) {
            SCOPED_TRACE("choice " + std::to_string(choice) + ", delay " + std::to_string(delay));
            owned_bitmap want = new_frame();
            draw_expected_title(want.get(), game_font, choice, content);
            // An expected frame that came out blank by mistake could match an equally blank
            // drawing, so it must have lit pixels, except where black is what is wanted.
            if (content != title_shows::nothing) {
                ASSERT_GT(lit_pixels(want.get()), 0);
            }
            menu_choice = choice;
            menu_delay = delay;
            // Without the smear, pixels left by the previous frame could stand in for ones that
            // draw fails to write; the black frame too has to be painted, not just left alone.
            smear_buffers();
            title_scene::draw();
            EXPECT_TRUE(same_frame(buffer, want.get()));
        }
    }
    menu_choice = 0;
    menu_delay = 0;
}
