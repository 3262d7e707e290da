/*
 *      The web keyboard. The page's keys come through the page's input
 *      (einput.c), which opens with the system driver so that keys and the
 *      mouse button share one queue and keep their order; the keyboard
 *      itself has nothing to start or stop.
 */

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"


static int web_keyboard_init(void)
{
   return 0;
}


static void web_keyboard_exit(void)
{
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
