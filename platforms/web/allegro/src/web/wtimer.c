/*
 *      The web timer: polled. A page has no thread to tick from, so due
 *      callbacks run at the yield after each frame, as many as real time
 *      says are due (within a bounded catch-up), which keeps a 60 Hz
 *      callback at 60 a second however fast the frames come.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "wintern.h"


static WEB_PACE pace;
static int running = FALSE;
/* How many times the program's timer callbacks have run, in the page as
 * Module.webTimerCalls: a program that runs a logic step per tick of its
 * callback, as the game does, runs this many steps, which is how the
 * benchmarks tell the logic rate in a browser. */
static double callbacks_run = 0.0;


EM_JS(void, web_tell_timer_calls, (double calls), {
   Module['webTimerCalls'] = calls;
});


int _web_timer_fire(void)
{
   long units;
   int fired = FALSE;
   int i;

   if (!running)
      return FALSE;
   units = _web_pace_take(&pace, emscripten_get_now());
   if (units <= 0)
      return FALSE;
   /* Whether a user callback comes due in this stretch: the queue counts
    * down in _handle_timer_tick, so look at it before. */
   for (i = 0; i < MAX_TIMERS; i++) {
      if ((_timer_queue[i].proc || _timer_queue[i].param_proc) &&
          _timer_queue[i].speed > 0 && _timer_queue[i].counter <= units) {
         fired = TRUE;
         callbacks_run += 1 + (units - _timer_queue[i].counter) / _timer_queue[i].speed;
      }
   }
   _handle_timer_tick(units);
   if (fired)
      web_tell_timer_calls(callbacks_run);
   return fired;
}


void _web_timer_restart(void)
{
   _web_pace_restart(&pace, emscripten_get_now());
}


static int web_timer_init(void)
{
   _web_timer_restart();
   running = TRUE;
   return 0;
}


static void web_timer_exit(void)
{
   running = FALSE;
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
