/*
 *      What the web platform's files share. The pure parts (key map, tap
 *      rule, pace) use nothing of the browser, so they can be tested alone.
 */

#ifndef WINTERN_H
#define WINTERN_H

#include "allegro.h"

/* --- The yield (wsystem.c) ---
 * The game runs its own busy loop; each frame shown hands the page back to
 * the browser until it asks for the next one. Input, due timer callbacks and
 * sound are served there. */
void _web_yield(void);

/* --- Key map (wkeymap.c) ---
 * The key's scancode for a KeyboardEvent.code (the physical key, whatever
 * the keyboard's layout), or 0 for a key the library has no name for. */
int _web_scancode_of(const char *code);

/* --- The tap rule (wtap.c) ---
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

/* --- The pace of the timer (wpace.c) ---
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

/* --- The drivers' hooks into the yield --- */
void _web_input_take(int steps_ran);        /* wkeybd.c */
void _web_mouse_button(int down);           /* wmouse.c */
void _web_mouse_moved(int x, int y);        /* wmouse.c */
int  _web_timer_fire(void);                 /* wtimer.c: callbacks fired? */
void _web_timer_restart(void);              /* wtimer.c */
void _web_sound_feed(void);                 /* wsound.c */

#endif
