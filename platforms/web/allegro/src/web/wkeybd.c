/*
 *      The web keyboard, and the page's input queue: keys by physical key
 *      (KeyboardEvent.code), passed on at the yield with the tap rule, so
 *      that every press reaches at least one of the game's logic steps.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "wintern.h"


#define EVENT_KEY_UP       0
#define EVENT_KEY_DOWN     1
#define EVENT_BUTTON_UP    2
#define EVENT_BUTTON_DOWN  3


/* Takes the oldest event of the page's queue: its type (or -1 when the
 * queue is empty), the key's code and character, or the button's place. */
EM_JS(int, web_next_event, (char *code, int size, int *values), {
   var events = Module['webEvents'];
   if (!events || events.length == 0) return -1;
   var e = events.shift();
   stringToUTF8(e.code || "", code, size);
   HEAP32[values >> 2] = e.value || e.x || 0;
   HEAP32[(values >> 2) + 1] = e.y || 0;
   return e.type;
});


static WEB_TAPS taps;
static int keyboard_on = FALSE;


static void pass_release(int slot)
{
   if (slot == WEB_TAP_MOUSE_BUTTON)
      _web_mouse_button(FALSE);
   else if (keyboard_on)
      _handle_key_release(slot);
}


void _web_input_take(int steps_ran)
{
   char code[32];
   int values[2];
   int type, slot;

   if (steps_ran)
      _web_taps_step_ran(&taps);
   for (slot = _web_tap_next_due(&taps, 1); slot >= 0;
        slot = _web_tap_next_due(&taps, slot + 1))
      pass_release(slot);

   while ((type = web_next_event(code, sizeof(code), values)) >= 0) {
      switch (type) {
         case EVENT_KEY_DOWN:
            slot = _web_scancode_of(code);
            if (_web_tap_press(&taps, slot) && keyboard_on)
               _handle_key_press(values[0], slot);
            break;
         case EVENT_KEY_UP:
            slot = _web_scancode_of(code);
            if (_web_tap_release(&taps, slot))
               pass_release(slot);
            break;
         case EVENT_BUTTON_DOWN:
            _web_mouse_moved(values[0], values[1]);
            if (_web_tap_press(&taps, WEB_TAP_MOUSE_BUTTON))
               _web_mouse_button(TRUE);
            break;
         case EVENT_BUTTON_UP:
            _web_mouse_moved(values[0], values[1]);
            if (_web_tap_release(&taps, WEB_TAP_MOUSE_BUTTON))
               pass_release(WEB_TAP_MOUSE_BUTTON);
            break;
      }
   }
}


static int web_keyboard_init(void)
{
   _web_taps_clear(&taps);
   keyboard_on = TRUE;
   return 0;
}


static void web_keyboard_exit(void)
{
   keyboard_on = FALSE;
}


KEYBOARD_DRIVER keyboard_web =
{
   KEYBOARD_WEB,
   empty_string,
   empty_string,
   "Web keyboard",
   FALSE,   /* the browser repeats keys itself; the game wants none */
   web_keyboard_init,
   web_keyboard_exit,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL
};
