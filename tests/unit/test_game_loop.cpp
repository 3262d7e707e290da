// The order of scenes, sound and flags over the life of the program.
#include "game_loop.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// Instead of running scenes, writes down their order and plays the flags a
// scripted run of each scene would leave: the title chooses START for
// `games` games, each game raises done_flag when `won` says so.
struct scripted_stage {
    std::string trace;
    int games_left;
    bool win_games;
    bool flags_clear_at_title = true;

    template <class scene>
    void run(scene) {
        if constexpr (std::is_same_v<scene, intro_scene>) {
            trace += "intro ";
            done_flag = true;  // as the intro leaves it
        } else if constexpr (std::is_same_v<scene, title_scene>) {
            trace += "title ";
            flags_clear_at_title = flags_clear_at_title && !quit_flag && !start_flag;
            if (games_left-- > 0) {
                start_flag = true;
            } else {
                quit_flag = true;
            }
        } else if constexpr (std::is_same_v<scene, puzzle_scene>) {
            trace += "puzzle ";
            done_flag = win_games;
            quit_flag = !win_games;
        } else {
            trace += "score ";
            quit_flag = true;
        }
    }
    void start_sound() { trace += "sound-on "; }
    void stop_sound() { trace += "sound-off "; }
};

// The program starts with every flag down.
struct game_loop : testing::Test {
    void SetUp() override {
        quit_flag = false;
        done_flag = false;
        start_flag = false;
    }
};

}  // namespace

TEST_F(game_loop, a_lost_game_goes_back_to_the_title_without_the_score) {
    scripted_stage stage{"", 1, false};
    EXPECT_EQ(run_game_loop(stage), 0);
    EXPECT_EQ(stage.trace, "intro title sound-on puzzle sound-off title ");
    EXPECT_TRUE(stage.flags_clear_at_title) << "main clears the flags after each game";
}

TEST_F(game_loop, won_games_show_the_score_each_time) {
    scripted_stage stage{"", 2, true};
    EXPECT_EQ(run_game_loop(stage), 0);
    EXPECT_EQ(stage.trace,
              "intro title sound-on puzzle sound-off score "
              "title sound-on puzzle sound-off score title ");
    EXPECT_TRUE(stage.flags_clear_at_title);
}

TEST_F(game_loop, leaving_at_the_first_title_ends_with_status_zero) {
    scripted_stage stage{"", 0, false};
    EXPECT_EQ(run_game_loop(stage), 0);
    EXPECT_EQ(stage.trace, "intro title ");
}
