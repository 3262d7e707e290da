// The order of scenes, sound and flags over the life of the program.
#include "game_loop.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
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
    std::string stop_in{};  // the scene during which a stop is requested

    template <class scene>
    void run(scene) {
        const std::size_t before = trace.size();
        run_scripted(scene{});
        if (trace.compare(before, std::string::npos, stop_in) == 0) {
            request_stop(SIGINT);
        }
    }
    template <class scene>
    void run_scripted(scene) {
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
    void TearDown() override { request_stop(no_stop_request); }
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

// A stop signal during any scene ends the loop after that scene: no other
// scene runs, and the sound a game started is stopped.
TEST_F(game_loop, a_stop_request_during_a_scene_runs_no_other_scene) {
    struct case_row {
        const char *stop_in;
        bool win_games;
        const char *expected_trace;
    };
    const case_row cases[] = {
        {"intro ", false, "intro "},
        {"title ", false, "intro title "},
        {"puzzle ", false, "intro title sound-on puzzle sound-off "},
        {"puzzle ", true, "intro title sound-on puzzle sound-off "},
        {"score ", true, "intro title sound-on puzzle sound-off score "},
    };
    for (const case_row &c : cases) {
        SetUp();
        scripted_stage stage{"", 3, c.win_games, true, c.stop_in};
        EXPECT_EQ(run_game_loop(stage), 0) << c.stop_in;
        EXPECT_EQ(stage.trace, c.expected_trace) << c.stop_in;
        request_stop(no_stop_request);
    }
}
