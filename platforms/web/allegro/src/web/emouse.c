/*
 *      The web mouse: the left button over the canvas, and where it was
 *      pressed, in screen pixels. The page's input queue (einput.c) feeds
 *      it at the yield. The page hears of each poll_mouse() (its
 *      on_mouse_poll), which is how a benchmark counts the logic steps of
 *      a program that polls the mouse once a step, as it counts them
 *      natively.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/platform/aintweb.h"


EM_JS(void, web_tell_mouse_poll, (void), {
   var page = Module['page'];
   if (page['on_mouse_poll']) page['on_mouse_poll']();
});


static int web_mouse_init(void)
{
   return 1;   /* one button */
}


static void web_mouse_exit(void)
{
}


MOUSE_DRIVER mouse_web =
{
   MOUSE_WEB,
   empty_string,
   empty_string,
   "Web mouse",
   web_mouse_init,
   web_mouse_exit,
   web_tell_mouse_poll,   /* poll: the input itself is served at the yield */
   NULL,   /* timer_poll */
   NULL,   /* position */
   NULL,   /* set_range */
   NULL,   /* set_speed */
   NULL,   /* get_mickeys */
   NULL,   /* analyse_data */
   NULL,   /* enable_hardware_cursor */
   NULL    /* select_system_cursor */
};
