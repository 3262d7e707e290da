/*
 *      The pace of the web timer: the milliseconds the browser reports,
 *      turned into the library's timer units without losing a fraction, so
 *      that a 60 Hz callback runs 60 times a second over any stretch.
 */

#include "allegro/platform/aintweb.h"


#define UNITS_PER_MS  (TIMERS_PER_SECOND / 1000.0)


void _web_pace_restart(WEB_PACE *pace, double now_ms)
{
   pace->last_ms = now_ms;
   pace->carry = 0.0;
}


long _web_pace_take(WEB_PACE *pace, double now_ms)
{
   double elapsed = now_ms - pace->last_ms;
   double units;
   long whole;

   /* A clock that went back gives nothing; a long stall gives a bounded
    * catch-up rather than a burst of steps. */
   if (elapsed < 0.0)
      elapsed = 0.0;
   if (elapsed > WEB_PACE_MAX_CATCH_UP_MS) {
      elapsed = WEB_PACE_MAX_CATCH_UP_MS;
      pace->carry = 0.0;
   }
   pace->last_ms = now_ms;

   units = elapsed * UNITS_PER_MS + pace->carry;
   whole = (long)units;
   pace->carry = units - (double)whole;
   return whole;
}
