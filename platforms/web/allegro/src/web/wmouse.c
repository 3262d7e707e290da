/*
 *      The web mouse: the left button over the canvas, and where it was
 *      pressed, in screen pixels. The page's input queue (wkeybd.c) feeds
 *      it at the yield.
 */

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "wintern.h"


static int mouse_on = FALSE;


void _web_mouse_moved(int x, int y)
{
   if (!mouse_on)
      return;
   _mouse_x = x;
   _mouse_y = y;
   _handle_mouse_input();
}


void _web_mouse_button(int down)
{
   if (!mouse_on)
      return;
   _mouse_b = down ? 1 : 0;
   _handle_mouse_input();
}


static int web_mouse_init(void)
{
   mouse_on = TRUE;
   return 1;   /* one button */
}


static void web_mouse_exit(void)
{
   mouse_on = FALSE;
}


MOUSE_DRIVER mouse_web =
{
   MOUSE_WEB,
   empty_string,
   empty_string,
   "Web mouse",
   web_mouse_init,
   web_mouse_exit,
   NULL,   /* poll: served at the yield */
   NULL,   /* timer_poll */
   NULL,   /* position */
   NULL,   /* set_range */
   NULL,   /* set_speed */
   NULL,   /* get_mickeys */
   NULL,   /* analyse_data */
   NULL,   /* enable_hardware_cursor */
   NULL    /* select_system_cursor */
};
