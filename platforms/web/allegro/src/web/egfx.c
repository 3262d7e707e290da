/*
 *      The web graphics driver: a 32-bit screen that is a bitmap in memory,
 *      shown in the page's one <canvas>. When a frame is blitted to the
 *      screen, it is turned into RGBA and put into the canvas; then the
 *      page is handed back to the browser (the yield), which is what lets a
 *      game's own busy loop run in a page.
 */

#include <string.h>

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"


/* The screen is page.screen, the canvas's 2D context, while it is open. */
EM_JS(int, web_canvas_open, (int width, int height), {
   var page = Module['page'];
   var canvas = page['canvas'];
   if (!canvas) return 0;
   canvas.width = width;
   canvas.height = height;
   var screen = canvas.getContext('2d', { alpha: false });
   if (!screen) return 0;
   screen.fillStyle = '#000';
   screen.fillRect(0, 0, width, height);
   page.screen = screen;
   return 1;
});


EM_JS(void, web_canvas_show, (const unsigned char *rgba, int width, int height), {
   var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
   Module['page'].screen.putImageData(new ImageData(pixels, width, height), 0, 0);
});


/* The screen left: the canvas goes black rather than keep a frame that
 * looks alive. */
EM_JS(void, web_canvas_close, (void), {
   var page = Module['page'];
   var screen = page.screen;
   if (screen) {
      screen.fillStyle = '#000';
      screen.fillRect(0, 0, screen.canvas.width, screen.canvas.height);
   }
   delete page.screen;
});


static unsigned char *screen_memory = NULL;
static unsigned char *rgba = NULL;
static void (*memory_blit)(BITMAP *, BITMAP *, int, int, int, int, int, int);
static void (*system_blit)(BITMAP *, BITMAP *, int, int, int, int, int, int);


static void present(void)
{
   const uint32_t *from = (const uint32_t *)screen_memory;
   unsigned char *to = rgba;
   int count = gfx_web.w * gfx_web.h;
   int i;

   _web_tell_page_work(WEB_WORK_PRESENT, TRUE);
   for (i = 0; i < count; i++) {
      uint32_t pixel = from[i];
      to[0] = (pixel >> _rgb_r_shift_32) & 0xFF;
      to[1] = (pixel >> _rgb_g_shift_32) & 0xFF;
      to[2] = (pixel >> _rgb_b_shift_32) & 0xFF;
      to[3] = 0xFF;
      to += 4;
   }
   web_canvas_show(rgba, gfx_web.w, gfx_web.h);
   _web_tell_page_work(WEB_WORK_PRESENT, FALSE);
   _web_yield();
}


static void web_blit_from_memory(BITMAP *source, BITMAP *dest, int source_x, int source_y,
                                 int dest_x, int dest_y, int width, int height)
{
   memory_blit(source, dest, source_x, source_y, dest_x, dest_y, width, height);
   present();
}


static void web_blit_from_system(BITMAP *source, BITMAP *dest, int source_x, int source_y,
                                 int dest_x, int dest_y, int width, int height)
{
   system_blit(source, dest, source_x, source_y, dest_x, dest_y, width, height);
   present();
}


static BITMAP *web_gfx_init(int w, int h, int v_w, int v_h, int color_depth)
{
   BITMAP *screen_bitmap;
   int pitch;

   if (color_depth != 32) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported color depth"));
      return NULL;
   }
   if (w == 0 && h == 0) {
      w = 1024;
      h = 768;
   }
   if ((v_w && v_w != w) || (v_h && v_h != h)) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported virtual resolution"));
      return NULL;
   }

   pitch = w * 4;
   screen_memory = _AL_MALLOC_ATOMIC(pitch * h);
   rgba = _AL_MALLOC_ATOMIC(pitch * h);
   if (!screen_memory || !rgba || !web_canvas_open(w, h)) {
      _AL_FREE(screen_memory);
      _AL_FREE(rgba);
      screen_memory = rgba = NULL;
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("No canvas to draw in"));
      return NULL;
   }
   memset(screen_memory, 0, pitch * h);

   gfx_web.w = w;
   gfx_web.h = h;
   gfx_web.vid_mem = pitch * h;
   screen_bitmap = _make_bitmap(w, h, (uintptr_t)screen_memory, &gfx_web, 32, pitch);
   if (!screen_bitmap) {
      _AL_FREE(screen_memory);
      _AL_FREE(rgba);
      screen_memory = rgba = NULL;
      return NULL;
   }

   /* The screen draws as memory does; only a blit to it shows a frame. */
   memory_blit = _screen_vtable.blit_from_memory;
   system_blit = _screen_vtable.blit_from_system;
   _screen_vtable.blit_from_memory = web_blit_from_memory;
   _screen_vtable.blit_from_system = web_blit_from_system;
   return screen_bitmap;
}


static void web_gfx_exit(BITMAP *b)
{
   (void)b;
   web_canvas_close();
   _AL_FREE(screen_memory);
   _AL_FREE(rgba);
   screen_memory = rgba = NULL;
}


GFX_DRIVER gfx_web =
{
   GFX_WEB,
   empty_string,
   empty_string,
   "Web canvas",
   web_gfx_init,
   web_gfx_exit,
   NULL,   /* scroll */
   NULL,   /* vsync */
   NULL,   /* set_palette */
   NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL,
   NULL, NULL,
   NULL,
   NULL,   /* fetch_mode_list */
   1024, 768,
   TRUE,   /* linear */
   0, 0,
   0,
   0,
   FALSE   /* full screen: the page is the game's whole screen */
};
