/*
 *      The web timer: polled. A page has no thread to tick from, so due
 *      callbacks run at the yield after each frame, as many as real time
 *      says are due (within a bounded catch-up), which keeps a 60 Hz
 *      callback at 60 a second however fast the frames come.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"


static WEB_PACE pace;


static int web_timer_poll(const WEB_WAIT *wait)
{
   long units, next_due;

   /* The time away while the page was hidden is not caught up. */
   if (wait->paused)
      _web_pace_restart(&pace, emscripten_get_now());
   units = _web_pace_take(&pace, emscripten_get_now());
   if (units <= 0)
      return FALSE;
   /* A tick of no time tells how long until the next callback is due: some
    * run in this stretch when it is no longer than that. */
   next_due = _handle_timer_tick(0);
   _handle_timer_tick(units);
   return units >= next_due;
}


static int web_timer_init(void)
{
   _web_pace_restart(&pace, emscripten_get_now());
   _web_yield_register(WEB_YIELD_TIMER, web_timer_poll);
   return 0;
}


static void web_timer_exit(void)
{
   _web_yield_register(WEB_YIELD_TIMER, NULL);
}


/* web_rest:
 *  Waits by yielding, so that the page, the input and the timers go on
 *  meanwhile.
 */
static void web_rest(unsigned int time, void (*callback)(void))
{
   double until = emscripten_get_now() + time;

   do {
      if (callback)
         callback();
      _web_yield();
   } while (emscripten_get_now() < until);
}


TIMER_DRIVER timer_web =
{
   TIMER_WEB,
   empty_string,
   empty_string,
   "Web timer",
   web_timer_init,
   web_timer_exit,
   NULL, NULL, NULL, NULL,   /* the library's own queue of callbacks */
   NULL, NULL,               /* no retrace to simulate */
   web_rest
};
