// The frames measured: each one a scene's draw and the copy to the screen, set
// up in a fixed state, next to its bare replay, which makes the very same
// library calls with the same arguments and nothing else.
#pragma once

// Every case offers: `name`; `prepare()`, which puts the scene into the state
// of the frame; `frame()`, the scene's draw and the copy as the runner makes
// them; `bare()`, the library calls of that frame written out flat.
struct intro_case {
    static constexpr const char *name = "intro";
    static void prepare();
    static void frame();
    static void bare();
};

// The menu at rest: title, START selected, Exit.
struct title_idle_case {
    static constexpr const char *name = "title_idle";
    static void prepare();
    static void frame();
    static void bare();
};

// The menu one step after START was chosen: the selected entry blinked out.
struct title_blink_case {
    static constexpr const char *name = "title_blink";
    static void prepare();
    static void frame();
    static void bare();
};

// The fixed board below, no pop-up.
struct puzzle_case {
    static constexpr const char *name = "puzzle";
    static void prepare();
    static void frame();
    static void bare();
};

// The same board under the longest pop-up text, number 9 (three lines).
struct puzzle_text9_case {
    static constexpr const char *name = "puzzle_text9";
    static void prepare();
    static void frame();
    static void bare();
};

struct score_case {
    static constexpr const char *name = "score";
    static void prepare();
    static void frame();
    static void bare();
};

// The pop-up text that the text cases draw: the longest of the table.
constexpr int longest_message = 9;
