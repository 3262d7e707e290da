/*
 *      The web platform's internals: what its files share. The pure parts
 *      (key map, tap rule, pace) use nothing of the browser, so they can be
 *      tested alone.
 */

#ifndef AINTWEB_H
#define AINTWEB_H

#include "allegro.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- The yield (eyield.c) ---
 * The game runs its own busy loop; each frame shown, and each rest, hands
 * the page back to the browser until it asks for the next frame. Then each
 * driver's poll runs, in the order of the stages below: the input first, so
 * that a key pressed during the wait is down for the steps the timer then
 * brings due; the sound last, so that it mixes what those steps started. */
void _web_yield(void);

typedef enum WEB_YIELD_STAGE
{
   WEB_YIELD_INPUT,   /* the page's keys and clicks since the last yield (einput.c) */
   WEB_YIELD_TIMER,   /* due timer callbacks, which bring the game's steps due (etimer.c) */
   WEB_YIELD_SOUND,   /* sound mixed and queued ahead of what plays (esound.c) */
   WEB_YIELD_STAGES
} WEB_YIELD_STAGE;

/* What the yield tells each poll of the wait just ended. */
typedef struct WEB_WAIT
{
   int paused;               /* the page was hidden: the game was paused */
   int steps_may_have_run;   /* timer callbacks ran at the last yield */
} WEB_WAIT;

/* A driver's work at each yield; true when it ran the program's timer
 * callbacks. */
typedef int (*WEB_POLL)(const WEB_WAIT *wait);

/* A driver registers its poll when it starts, and NULL when it stops. */
void _web_yield_register(WEB_YIELD_STAGE stage, WEB_POLL poll);

/* The platform's own work in a frame tells the page as it starts and ends,
 * for a test that times it (the page's on_present and on_sound, alweb.h). */
typedef enum WEB_WORK
{
   WEB_WORK_PRESENT,   /* the screen put into the canvas (egfx.c) */
   WEB_WORK_SOUND      /* the sound mixed and queued (esound.c) */
} WEB_WORK;

void _web_tell_page_work(WEB_WORK work, int starting);

/* --- The program (emain.c, esystem.c) ---
 * The program's path, its argv[0], which the page gives (Module.thisProgram);
 * the system driver reports it as the executable's name. */
extern const char *_web_program_name;

/* --- The page's input (einput.c) ---
 * Started and stopped with the system driver: the page's keys and clicks
 * go into one queue from then on. */
void _web_input_open(void);
void _web_input_close(void);

/* --- Key map (ekeymap.c) ---
 * The key's scancode for a KeyboardEvent.code (the physical key, whatever
 * the keyboard's layout), or 0 for a key the library has no name for. */
int _web_scancode_of(const char *code);

/* --- The tap rule (etap.c) ---
 * Every press counts: a key pressed and released between two logic steps
 * stays down until the game has run a step with it down. A slot is a
 * scancode, or WEB_TAP_MOUSE_BUTTON for the left mouse button. */
#define WEB_TAP_MOUSE_BUTTON  KEY_MAX
#define WEB_TAP_SLOTS         (KEY_MAX + 1)

typedef struct WEB_TAPS
{
   unsigned char down[WEB_TAP_SLOTS];
   unsigned char seen[WEB_TAP_SLOTS];     /* a step has run with it down */
   unsigned char let_go[WEB_TAP_SLOTS];   /* released, its release kept back */
} WEB_TAPS;

void _web_taps_clear(WEB_TAPS *taps);
/* True when the slot was up: the press is new. */
int _web_tap_press(WEB_TAPS *taps, int slot);
/* True when the release is to be passed on now; false when the slot was up,
 * or when its release is kept back until a step has seen it down. */
int _web_tap_release(WEB_TAPS *taps, int slot);
/* The game has run at least one step: every slot down has been seen. */
void _web_taps_step_ran(WEB_TAPS *taps);
/* The next slot from `from` on whose kept-back release is now due (and is
 * taken: the slot is up from then on), or -1 when there is none. */
int _web_tap_next_due(WEB_TAPS *taps, int from);

/* --- The pace of the timer (epace.c) ---
 * Real time turned into the library's timer units. A long stall (a busy page,
 * a debugger) is caught up only in part, and a pause (a hidden tab) not at
 * all. */
#define WEB_PACE_MAX_CATCH_UP_MS  250.0

typedef struct WEB_PACE
{
   double last_ms;
   double carry;     /* the part of a unit not handed out yet */
} WEB_PACE;

void _web_pace_restart(WEB_PACE *pace, double now_ms);
/* Timer units since the last call (or restart), at most the catch-up limit. */
long _web_pace_take(WEB_PACE *pace, double now_ms);

#ifdef __cplusplus
}
#endif

#endif
