/*
 *      The web graphics driver: a 32-bit screen that is a bitmap in memory,
 *      shown in the page's one <canvas>. Its pixels are laid out as the
 *      canvas's own bytes (R, G, B, A), so that a frame blitted to the
 *      screen goes into the canvas as it is, with no conversion, and only
 *      the rows it changed; then the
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
   /* Whatever may have cleared the canvas's pixels (its bitmap lost and
    * given back empty, as after the GPU process crashed, or a page hidden
    * and shown again, which some browsers empty meanwhile) has the next
    * present put the whole frame. */
   var lost = function () { page.screen_lost = true; };
   page.screen_lost = false;
   page.screen_watch = [[canvas, 'contextlost'], [canvas, 'contextrestored'],
                        [document, 'visibilitychange'], [window, 'pageshow']];
   page.screen_watch.forEach(function (watch) { watch[0].addEventListener(watch[1], lost); });
   page.screen_watch.lost = lost;
   return 1;
});


/* The screen's memory seen as the canvas's pixels: one ImageData over the
 * program's memory, made again only when that memory has grown (which
 * leaves views of the old one empty), of which the rows from `first` up to
 * `end` are put in the canvas (the rest is there already, unless the
 * canvas was cleared: then all of them, once the canvas can take them).
 * Then the page scales the frame (page.scale_frame, where it gives one). */
EM_JS(void, web_canvas_show, (const unsigned char *rgba, int width, int height, int first, int end), {
   var page = Module['page'];
   if (page.screen_lost) {
      if (page.screen.isContextLost && page.screen.isContextLost()) return;
      page.screen_lost = false;
      first = 0;
      end = height;
   }
   if (first >= end) return;
   var shown = page.shown_pixels;
   if (!shown || shown.data.buffer !== HEAPU8.buffer || shown.at !== rgba) {
      shown = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                            width, height);
      shown.at = rgba;
      page.shown_pixels = shown;
   }
   page.screen.putImageData(shown, 0, 0, 0, first, width, end - first);
   if (page['scale_frame']) page['scale_frame']();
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
   if (page.screen_watch) {
      page.screen_watch.forEach(function (watch) {
         watch[0].removeEventListener(watch[1], page.screen_watch.lost);
      });
   }
   delete page.screen;
   delete page.shown_pixels;
   delete page.screen_watch;
   delete page.screen_lost;
   if (page['scale_frame']) page['scale_frame']();
});


static unsigned char *screen_memory = NULL;

/* The rows of the screen that a blit changed since the canvas last showed
 * it, from changed_first up to changed_end: a frame like the last (a game
 * waiting for a key draws many) costs the canvas and the browser nothing. */
static int changed_first = 0;
static int changed_end = 0;

/* The alpha byte, which makecol() leaves 0 and the canvas needs opaque. */
#define OPAQUE ((uint32_t)0xFF << 24)


/* One row of a blit to the screen, its alpha made opaque, in the one pass
 * the copy makes anyway, two pixels at a time where both rows allow it;
 * true when it changed the row. */
static int copy_row_opaque(const uint32_t *from, uint32_t *to, int width)
{
   const uint64_t opaque_pair = ((uint64_t)OPAQUE << 32) | OPAQUE;
   uint64_t differs = 0;
   int x = 0;

   if ((((uintptr_t)from | (uintptr_t)to) & 7) == 0) {
      const uint64_t *from_pairs = (const uint64_t *)from;
      uint64_t *to_pairs = (uint64_t *)to;
      for (; x + 1 < width; x += 2) {
         const uint64_t pair = from_pairs[x / 2] | opaque_pair;
         differs |= to_pairs[x / 2] ^ pair;
         to_pairs[x / 2] = pair;
      }
   }
   for (; x < width; x++) {
      const uint32_t pixel = from[x] | OPAQUE;
      differs |= to[x] ^ pixel;
      to[x] = pixel;
   }
   return differs != 0;
}


/* A blit to the screen (blit() has clipped the rectangle, and a screen is
 * never its own source here), the rows it changed noted. */
static void copy_opaque(BITMAP *source, BITMAP *dest, int source_x, int source_y, int dest_x,
                        int dest_y, int width, int height)
{
   int y;

   for (y = 0; y < height; y++) {
      const uint32_t *from = (const uint32_t *)source->line[source_y + y] + source_x;
      uint32_t *to = (uint32_t *)dest->line[dest_y + y] + dest_x;
      if (copy_row_opaque(from, to, width)) {
         if (changed_first >= changed_end)
            changed_first = dest_y + y;
         changed_end = dest_y + y + 1;
      }
   }
}


/* The frame into the canvas: the rows of the screen's memory that changed,
 * as they are (all of them when the canvas was cleared). */
static void present(void)
{
   web_canvas_show(screen_memory, gfx_web.w, gfx_web.h, changed_first, changed_end);
   changed_first = changed_end = 0;
   _web_tell_page_work(WEB_WORK_PRESENT, FALSE);
   _web_yield();
}


/* A memory or a system bitmap blitted to the screen: both are plain memory
 * here, so one blit serves both of the vtable's entries. */
static void web_blit_to_screen(BITMAP *source, BITMAP *dest, int source_x, int source_y,
                               int dest_x, int dest_y, int width, int height)
{
   _web_tell_page_work(WEB_WORK_PRESENT, TRUE);
   copy_opaque(source, dest, source_x, source_y, dest_x, dest_y, width, height);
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
   if (!screen_memory || !web_canvas_open(w, h)) {
      _AL_FREE(screen_memory);
      screen_memory = NULL;
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("No canvas to draw in"));
      return NULL;
   }
   memset(screen_memory, 0, pitch * h);
   changed_first = changed_end = 0;

   gfx_web.w = w;
   gfx_web.h = h;
   gfx_web.vid_mem = pitch * h;
   screen_bitmap = _make_bitmap(w, h, (uintptr_t)screen_memory, &gfx_web, 32, pitch);
   if (!screen_bitmap) {
      _AL_FREE(screen_memory);
      screen_memory = NULL;
      return NULL;
   }

   /* 32-bit pixels in the canvas's byte order (R, G, B, A in memory), as
    * the X11 driver takes its visual's: makecol(), the loaders and the
    * blits follow it. */
   _rgb_r_shift_32 = 0;
   _rgb_g_shift_32 = 8;
   _rgb_b_shift_32 = 16;
   _rgb_a_shift_32 = 24;

   /* The screen draws as memory does; only a blit to it shows a frame. */
   _screen_vtable.blit_from_memory = web_blit_to_screen;
   _screen_vtable.blit_from_system = web_blit_to_screen;
   return screen_bitmap;
}


static void web_gfx_exit(BITMAP *b)
{
   (void)b;
   web_canvas_close();
   _AL_FREE(screen_memory);
   screen_memory = NULL;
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
