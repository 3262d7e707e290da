/*
 *      The web system driver: the page's hooks, the yield that hands the
 *      page back to the browser after each frame, and allegro_message as a
 *      dialog in the page that the program waits on.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "wintern.h"

#ifndef ALLEGRO_WEB
   #error something is wrong with the makefile
#endif


/* The page's input goes into one queue, in the order it came, which the
 * program drains at each yield. Keys are read by physical key; a key the
 * game may use never scrolls the page, but the browser keeps its own
 * shortcuts (Ctrl, the Meta key, the function keys). Focus lost lets go
 * of every key held. A key aimed at one of the page's buttons (the
 * message's OK) is the button's. Each key (down or up) or click is offered
 * as the gesture the browser waits for before it plays sound: not every
 * one counts (not Escape, say). */
EM_JS(void, web_hook_page, (void), {
   var events = [];
   var held = {};
   var button_down = false;
   var canvas = Module['canvas'] || document.getElementById('canvas');
   var named = { 'Enter': 13, 'Escape': 27, 'Backspace': 8, 'Tab': 9 };
   Module['webEvents'] = events;
   function gesture() {
      if (Module['webStartAudio']) Module['webStartAudio']();
      if (Module['onGesture']) Module['onGesture']();
   }
   function browsers_own(e) {
      return e.ctrlKey || e.metaKey || /^F[0-9]+$/.test(e.code);
   }
   function for_a_button(e) {
      return !!e.target && e.target.tagName == 'BUTTON';
   }
   function at(e) {
      var r = canvas.getBoundingClientRect();
      var x = r.width > 0 ? (e.clientX - r.left) * canvas.width / r.width : 0;
      var y = r.height > 0 ? (e.clientY - r.top) * canvas.height / r.height : 0;
      return [Math.floor(x), Math.floor(y)];
   }
   function key_down(e) {
      gesture();
      if (for_a_button(e)) return;
      if (!browsers_own(e)) e.preventDefault();
      if (e.repeat) return;
      held[e.code] = true;
      events.push({ type: 1, code: e.code,
                    value: e.key.length == 1 ? e.key.charCodeAt(0) : (named[e.key] || 0) });
   }
   function key_up(e) {
      gesture();
      if (!browsers_own(e) && !for_a_button(e)) e.preventDefault();
      if (!held[e.code]) return;
      delete held[e.code];
      events.push({ type: 0, code: e.code });
   }
   function button_press(e) {
      gesture();
      if (e.button != 0) return;
      e.preventDefault();
      button_down = true;
      var p = at(e);
      events.push({ type: 3, x: p[0], y: p[1] });
   }
   function button_release(e) {
      if (e.button != 0 || !button_down) return;
      button_down = false;
      var p = at(e);
      events.push({ type: 2, x: p[0], y: p[1] });
   }
   function let_go() {
      for (var code in held) events.push({ type: 0, code: code });
      held = {};
      if (button_down) events.push({ type: 2, x: 0, y: 0 });
      button_down = false;
   }
   /* A hidden page pauses the game: the sound stops with it, and the time
    * away is not caught up (Module.webWasHidden tells the yield). */
   function visibility() {
      if (document.hidden) {
         let_go();
         Module['webWasHidden'] = true;
      }
      if (Module['webPauseSound']) Module['webPauseSound'](document.hidden);
   }
   window.addEventListener('keydown', key_down, true);
   window.addEventListener('keyup', key_up, true);
   window.addEventListener('blur', let_go);
   document.addEventListener('visibilitychange', visibility);
   canvas.addEventListener('mousedown', button_press);
   window.addEventListener('mouseup', button_release);
   window.addEventListener('pointerdown', gesture);
   window.addEventListener('click', gesture);
   Module['webUnhookPage'] = function() {
      window.removeEventListener('keydown', key_down, true);
      window.removeEventListener('keyup', key_up, true);
      window.removeEventListener('blur', let_go);
      document.removeEventListener('visibilitychange', visibility);
      canvas.removeEventListener('mousedown', button_press);
      window.removeEventListener('mouseup', button_release);
      window.removeEventListener('pointerdown', gesture);
      window.removeEventListener('click', gesture);
      events.length = 0;
   };
});


EM_JS(void, web_unhook_page, (void), {
   if (Module['webUnhookPage']) Module['webUnhookPage']();
});


/* Waits until the browser has shown the frame and run its own work: the
 * next animation frame, or (set Module.webYield = 'timeout') a zero-delay
 * timeout. A hidden page waits until it is shown again, which pauses the
 * game: returns 1 then, and the timer starts again from the return.
 * Module.onYield, when set, hears of each wait's start (true) and end
 * (false), which is how a frame's time in the game is measured. */
EM_ASYNC_JS(int, web_wait_for_browser, (void), {
   var paused = 0;
   if (Module['onYield']) Module['onYield'](true);
   if (document.hidden) {
      await new Promise(function(resolve) {
         function shown() {
            if (document.hidden) return;
            document.removeEventListener('visibilitychange', shown);
            resolve();
         }
         document.addEventListener('visibilitychange', shown);
      });
      paused = 1;
   } else {
      await new Promise(function(resolve) {
         if (Module['webYield'] == 'timeout') setTimeout(resolve, 0);
         else requestAnimationFrame(function() { resolve(); });
      });
   }
   /* Hidden at some time during the wait (an animation frame waits as long
    * as the page is hidden): the game was paused. */
   if (Module['webWasHidden']) {
      Module['webWasHidden'] = false;
      paused = 1;
   }
   if (Module['onYield']) Module['onYield'](false);
   return paused;
});


/* The message as a dialog over the page, with an OK button (Enter or Space
 * press it too); the program goes on once it is pressed. The message also
 * goes to the console, where a log reader finds it. */
EM_ASYNC_JS(void, web_show_message, (const char *text), {
   var message = UTF8ToString(text);
   console.error(message);
   if (Module['webMessages']) Module['webMessages'].push(message);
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


static int steps_may_have_run = FALSE;


/* _web_yield:
 *  Called right after each frame is shown. The game's busy loop goes on
 *  unchanged: the browser gets its turn here, then the input that came
 *  meanwhile is passed on, due timer callbacks run, and sound is queued.
 */
void _web_yield(void)
{
   int paused = web_wait_for_browser();

   if (paused)
      _web_timer_restart();
   /* Callbacks that ran at the last yield let the game run its steps
    * before coming back here: every key down then has been seen. */
   _web_input_take(steps_may_have_run);
   steps_may_have_run = _web_timer_fire();
   _web_sound_feed();
}


static int web_sys_init(void)
{
   os_type = OSTYPE_UNKNOWN;
   os_multitasking = TRUE;
   web_hook_page();
   return 0;
}


static void web_sys_exit(void)
{
   web_unhook_page();
}


static void web_get_executable_name(char *output, int size)
{
   _al_sane_strncpy(output, "/kestrelle", size);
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
