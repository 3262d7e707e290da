/*
 *      The tap rule. A browser delivers a quick tap (or a test's key press)
 *      as a keydown and a keyup in one go, between two of the game's logic
 *      steps; a game that polls key[] would never see it. So the release of
 *      a key no step has seen down is kept back until one has.
 */

#include <string.h>

#include "allegro/platform/aintweb.h"


void _web_taps_clear(WEB_TAPS *taps)
{
   memset(taps, 0, sizeof(*taps));
}


int _web_tap_press(WEB_TAPS *taps, int slot)
{
   if (slot <= 0 || slot >= WEB_TAP_SLOTS)
      return FALSE;
   /* Pressed again before its kept-back release: it simply stays down. */
   taps->let_go[slot] = FALSE;
   if (taps->down[slot])
      return FALSE;
   taps->down[slot] = TRUE;
   taps->seen[slot] = FALSE;
   return TRUE;
}


int _web_tap_release(WEB_TAPS *taps, int slot)
{
   if (slot <= 0 || slot >= WEB_TAP_SLOTS || !taps->down[slot])
      return FALSE;
   if (!taps->seen[slot]) {
      taps->let_go[slot] = TRUE;
      return FALSE;
   }
   taps->down[slot] = FALSE;
   return TRUE;
}


void _web_taps_step_ran(WEB_TAPS *taps)
{
   int slot;

   for (slot = 1; slot < WEB_TAP_SLOTS; slot++) {
      if (taps->down[slot])
         taps->seen[slot] = TRUE;
   }
}


int _web_tap_next_due(WEB_TAPS *taps, int from)
{
   int slot;

   for (slot = (from < 1) ? 1 : from; slot < WEB_TAP_SLOTS; slot++) {
      if (taps->let_go[slot] && taps->seen[slot]) {
         taps->let_go[slot] = FALSE;
         taps->down[slot] = FALSE;
         return slot;
      }
   }
   return -1;
}
