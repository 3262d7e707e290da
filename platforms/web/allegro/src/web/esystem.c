/*
 *      The web system driver: the page's input started and stopped with the
 *      library, the program's name as the page gives it, and
 *      allegro_message as a dialog in the page that the program waits on.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#ifndef ALLEGRO_WEB
   #error something is wrong with the makefile
#endif


/* The message as a dialog over the page, with an OK button (Enter or Space
 * press it too); the program goes on once it is pressed. The message also
 * goes to the console, where a log reader finds it. */
EM_ASYNC_JS(void, web_show_message, (const char *text), {
   var message = UTF8ToString(text);
   console.error(message);
   await new Promise(function(resolve) {
      var veil = document.createElement('div');
      veil.className = 'allegro-message';
      veil.setAttribute('role', 'alertdialog');
      veil.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;' +
         'justify-content:center;background:rgba(0,0,0,0.6);z-index:10';
      var box = document.createElement('div');
      box.style.cssText = 'background:#eee;color:#000;padding:1.5em;max-width:40em;' +
         'font:16px sans-serif;border-radius:4px';
      var words = document.createElement('pre');
      words.style.cssText = 'white-space:pre-wrap;font:inherit;margin:0 0 1em 0';
      words.textContent = message;
      var ok = document.createElement('button');
      ok.textContent = 'OK';
      ok.addEventListener('click', function() {
         veil.remove();
         resolve();
      });
      box.appendChild(words);
      box.appendChild(ok);
      veil.appendChild(box);
      document.body.appendChild(veil);
      ok.focus();
   });
});


/* Whether the page gave what the platform needs of it (alweb.h). */
EM_JS(int, web_page_given, (void), {
   return (Module['page'] && Module['page']['canvas']) ? 1 : 0;
});


const char *_web_program_name = NULL;


static int web_sys_init(void)
{
   if (!web_page_given()) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE,
               get_config_text("The page gives no Module.page with a canvas"));
      return -1;
   }
   os_type = OSTYPE_UNKNOWN;
   os_multitasking = TRUE;
   _web_input_open();
   return 0;
}


static void web_sys_exit(void)
{
   _web_input_close();
}


static void web_get_executable_name(char *output, int size)
{
   _al_sane_strncpy(output, _web_program_name ? _web_program_name : "", size);
}


static void web_message(AL_CONST char *msg)
{
   web_show_message(msg);
}


static int web_desktop_color_depth(void)
{
   return 32;
}


static int web_get_desktop_resolution(int *width, int *height)
{
   *width = gfx_web.w;
   *height = gfx_web.h;
   return 0;
}


static void web_get_gfx_safe_mode(int *driver, struct GFX_MODE *mode)
{
   *driver = GFX_WEB;
   mode->width = gfx_web.w;
   mode->height = gfx_web.h;
   mode->bpp = 32;
}


static void web_yield_timeslice(void)
{
   _web_yield();
}


SYSTEM_DRIVER system_web =
{
   SYSTEM_WEB,
   empty_string,
   empty_string,
   "Web",
   web_sys_init,
   web_sys_exit,
   web_get_executable_name,
   NULL,  /* find_resource */
   NULL,  /* set_window_title */
   NULL,  /* set_close_button_callback */
   web_message,
   NULL,  /* assert */
   NULL,  /* save_console_state */
   NULL,  /* restore_console_state */
   NULL,  /* create_bitmap */
   NULL,  /* created_bitmap */
   NULL,  /* create_sub_bitmap */
   NULL,  /* created_sub_bitmap */
   NULL,  /* destroy_bitmap */
   NULL,  /* read_hardware_palette */
   NULL,  /* set_palette_range */
   NULL,  /* get_vtable */
   NULL,  /* set_display_switch_mode */
   NULL,  /* display_switch_lock */
   web_desktop_color_depth,
   web_get_desktop_resolution,
   web_get_gfx_safe_mode,
   web_yield_timeslice,
   NULL,  /* create_mutex */
   NULL,  /* destroy_mutex */
   NULL,  /* lock_mutex */
   NULL,  /* unlock_mutex */
   NULL,  /* gfx_drivers */
   NULL,  /* digi_drivers */
   NULL,  /* midi_drivers */
   NULL,  /* keyboard_drivers */
   NULL,  /* mouse_drivers */
   NULL,  /* joystick_drivers */
   NULL   /* timer_drivers */
};
