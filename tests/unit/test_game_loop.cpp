// The game loop: the order of scenes, sound and flags over the life of the
// program, with scenes scripted; and a whole game through it, the intro, the
// title, a won puzzle game, the final score, the title again, and out, each
// scene played by itself, one update and one draw per step, with scripted
// keys instead of the timer.
#include "game_loop.h"
#include "support/headless.h"
#include "support/key_state.h"
#include "puzzle/board.h"
#include "puzzle/popup.h"
#include "puzzle/reachability.h"
#include "puzzle_fixtures.h"
#include "scene_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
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
    EXPECT_TRUE(stage.flags_clear_at_title) << "the game loop clears the flags after each game";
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

namespace {

constexpr std::array<cell_position, 4> directions{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
constexpr std::array<int, 4> direction_keys{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};

cell_position where_is(int piece) {
    cell_position at{};
    if (!find_piece(board, piece, at)) {
        throw std::runtime_error("the player's piece left the board");
    }
    return at;
}

bool next_to_a_piece_to_greet(int row, int column, int &direction) {
    for (int d = 0; d < 4; ++d) {
        const int r = row + directions[d].row;
        const int c = column + directions[d].column;
        if (on_board(r, c) && board[r][c] >= 0 && board[r][c] != player_piece &&
            pieces_to_greet.test(static_cast<std::size_t>(board[r][c]))) {
            direction = d;
            return true;
        }
    }
    return false;
}

// The arrow that takes the player's piece along a shortest path of empty cells
// toward a piece still to greet, or into it when it is next door.
int next_arrow() {
    const cell_position start = where_is(player_piece);
    std::array<int, board_cells> first_step;
    first_step.fill(-1);
    std::array<cell_position, board_cells> queue{};
    int head = 0, tail = 0;
    queue[tail++] = start;
    first_step[start.row * board_columns + start.column] = 4;  // here already
    while (head < tail) {
        const cell_position here = queue[head++];
        const int step_here = first_step[here.row * board_columns + here.column];
        int bump = 0;
        if (next_to_a_piece_to_greet(here.row, here.column, bump)) {
            return direction_keys[step_here == 4 ? bump : step_here];
        }
        for (int d = 0; d < 4; ++d) {
            const int r = here.row + directions[d].row;
            const int c = here.column + directions[d].column;
            if (on_board(r, c) && board[r][c] == empty_cell &&
                first_step[r * board_columns + c] == -1) {
                first_step[r * board_columns + c] = step_here == 4 ? d : step_here;
                queue[tail++] = {r, c};
            }
        }
    }
    throw std::runtime_error("no piece left to greet is within reach");
}

constexpr int step_limit = 100000;

struct recording_stage {
    std::string trace;
    int intro_steps = 0;
    int title_visits = 0;
    int slides_seen = 0;
    int puzzle_last_press = 0;          // the key last pressed in the puzzle
    bool puzzle_ended_keys_up = false;  // in the step that ended it
    std::string score_line;

    template <class scene>
    void run(scene) {
        if constexpr (std::is_same_v<scene, intro_scene>) {
            trace += "intro ";
        } else if constexpr (std::is_same_v<scene, title_scene>) {
            trace += "title ";
            ++title_visits;
        } else if constexpr (std::is_same_v<scene, puzzle_scene>) {
            trace += "puzzle ";
        } else {
            trace += "score ";
        }
        clear_to_color(buffer, color_black);
        scene::init();
        bool pressed_before = false;
        for (int step = 0; !scene::is_done(); ++step) {
            if (step == step_limit) {
                throw std::runtime_error("a scene ran " + std::to_string(step_limit) + " steps");
            }
            release_all_keys();
            if constexpr (std::is_same_v<scene, title_scene>) {
                // First let go of what the scene before left held, then
                // START the first time and Escape the second.
                if (step == 1) {
                    key[title_visits == 1 ? KEY_SPACE : KEY_ESC] = 1;
                }
            } else if constexpr (std::is_same_v<scene, puzzle_scene>) {
                // Every other step lets go, so each press is a fresh one.
                if (!pressed_before) {
                    puzzle_last_press = message_shown ? KEY_SPACE : next_arrow();
                    key[puzzle_last_press] = 1;
                }
                puzzle_ended_keys_up = pressed_before;
                pressed_before = !pressed_before;
            } else if constexpr (std::is_same_v<scene, score_scene>) {
                key[KEY_SPACE] = 1;
            }
            const cell_position before =
                std::is_same_v<scene, puzzle_scene> ? where_is(player_piece) : cell_position{0, 0};
            scene::update();
            scene::draw();
            if constexpr (std::is_same_v<scene, intro_scene>) {
                ++intro_steps;
            } else if constexpr (std::is_same_v<scene, puzzle_scene>) {
                const cell_position after = where_is(player_piece);
                slides_seen += after.row != before.row || after.column != before.column ? 1 : 0;
            } else if constexpr (std::is_same_v<scene, score_scene>) {
                score_line = score_text;
            }
        }
        release_all_keys();
    }
    void start_sound() { trace += "sound-on "; }
    void stop_sound() { trace += "sound-off "; }
};

}  // namespace

TEST(full_game, greeting_every_reachable_piece_shows_the_slides_as_score) {
    clear_keybuf();
    mouse_b = 0;
    quit_flag = done_flag = start_flag = false;

    std::FILE *log = std::tmpfile();
    recording_stage stage;
    int status = -1;
    {
        const stdout_redirect to_log(fileno(log));
        try {
            status = run_game_loop(stage);
        } catch (const std::exception &failure) {
            ADD_FAILURE() << failure.what() << "; scenes so far: " << stage.trace;
        }
    }

    EXPECT_EQ(status, 0);
    EXPECT_EQ(stage.trace, "intro title sound-on puzzle sound-off score title ");
    EXPECT_EQ(stage.intro_steps, 121);
    EXPECT_EQ(stage.score_line, "score:" + std::to_string(stage.slides_seen));
    EXPECT_EQ(stage.puzzle_last_press, KEY_SPACE)
        << "the game ends on the Space that closes the last greeting, not on the bump";
    EXPECT_TRUE(stage.puzzle_ended_keys_up) << "and only once that Space is let go";

    const int lines = lines_in(log);
    std::fclose(log);
    EXPECT_EQ(lines, 17) << "one game, one setup log";

    quit_flag = done_flag = start_flag = false;
}
