/*
 *      The page's input: keys by physical key (KeyboardEvent.code) and the
 *      left mouse button over the canvas go into one queue, in the order
 *      they came, which is passed on at the yield with the tap rule, so that
 *      every press reaches at least one of the game's logic steps. The web
 *      keyboard (ekeybd.c) and the web mouse (emouse.c) are fed from it.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"


/* The kinds of the queue's events, named here for both sides: the page's
 * listeners get them when they are hooked. */
typedef enum WEB_EVENT_KIND
{
   WEB_EVENT_KEY_UP,
   WEB_EVENT_KEY_DOWN,
   WEB_EVENT_BUTTON_UP,
   WEB_EVENT_BUTTON_DOWN
} WEB_EVENT_KIND;


/* The queue is page.input.events, which the program drains at each yield;
 * page.input.press(code, key) and release(code) put a key in as the
 * keyboard's events would (the page's touch controls use them).
 * A key the game may use never scrolls the page, but the browser keeps its
 * own shortcuts (Ctrl, the Meta key, the function keys), and a key aimed at
 * one of the page's buttons (the message's OK) is the button's. A key
 * pressed with Meta down is the browser's alone: macOS sends it no key-up,
 * so the game would hold it for good. Focus lost,
 * or the page hidden, lets go of every key held. The button's press is
 * left to the browser, which gives the canvas the keys with it, inside a
 * game site's frame too. */
EM_JS(void, web_input_hook, (int key_up, int key_down, int button_up, int button_down), {
   var page = Module['page'];
   var canvas = page['canvas'];
   var events = [];
   var held = {};
   var button_down_now = false;
   var named = { 'Enter': 13, 'Escape': 27, 'Backspace': 8, 'Tab': 9 };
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
   function press(code, key) {
      held[code] = true;
      events.push({ kind: key_down, code: code,
                    value: key.length == 1 ? key.charCodeAt(0) : (named[key] || 0) });
   }
   function release(code) {
      if (!held[code]) return;
      delete held[code];
      events.push({ kind: key_up, code: code });
   }
   function key_pressed(e) {
      if (for_a_button(e)) return;
      if (!browsers_own(e)) e.preventDefault();
      if (!e.repeat && !e.metaKey) press(e.code, e.key);
   }
   function key_released(e) {
      if (!browsers_own(e) && !for_a_button(e)) e.preventDefault();
      release(e.code);
   }
   function button_pressed(e) {
      if (e.button != 0) return;
      button_down_now = true;
      var p = at(e);
      events.push({ kind: button_down, x: p[0], y: p[1] });
   }
   function button_released(e) {
      if (e.button != 0 || !button_down_now) return;
      button_down_now = false;
      var p = at(e);
      events.push({ kind: button_up, x: p[0], y: p[1] });
   }
   function let_go() {
      for (var code in held) events.push({ kind: key_up, code: code });
      held = {};
      if (button_down_now) events.push({ kind: button_up, x: 0, y: 0 });
      button_down_now = false;
   }
   function visibility() {
      if (document.hidden) let_go();
   }
   var listeners = [[window, 'keydown', key_pressed, true], [window, 'keyup', key_released, true],
                    [window, 'blur', let_go, false], [document, 'visibilitychange', visibility, false],
                    [canvas, 'mousedown', button_pressed, false], [window, 'mouseup', button_released, false]];
   listeners.forEach(function(l) { l[0].addEventListener(l[1], l[2], l[3]); });
   page.input = { events: events, press: press, release: release, unhook: function() {
      listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
   } };
});


EM_JS(void, web_input_unhook, (void), {
   var page = Module['page'];
   if (page.input) page.input.unhook();
   delete page.input;
});


/* Takes the oldest event of the page's queue: its kind (or -1 when the
 * queue is empty), the key's code and character, or the button's place. */
EM_JS(int, web_next_event, (char *code, int size, int *values), {
   var input = Module['page'].input;
   if (!input || input.events.length == 0) return -1;
   var e = input.events.shift();
   stringToUTF8(e.code || "", code, size);
   HEAP32[values >> 2] = e.value || e.x || 0;
   HEAP32[(values >> 2) + 1] = e.y || 0;
   return e.kind;
});


static WEB_TAPS taps;


/* The library hears of keys and the button only while the web keyboard
 * and the web mouse are installed. */
static void pass_press(int slot, int character)
{
   if (slot == WEB_TAP_MOUSE_BUTTON) {
      if (mouse_driver == &mouse_web) {
         _mouse_b = 1;
         _handle_mouse_input();
      }
   }
   else if (keyboard_driver == &keyboard_web)
      _handle_key_press(character, slot);
}


static void pass_release(int slot)
{
   if (slot == WEB_TAP_MOUSE_BUTTON) {
      if (mouse_driver == &mouse_web) {
         _mouse_b = 0;
         _handle_mouse_input();
      }
   }
   else if (keyboard_driver == &keyboard_web)
      _handle_key_release(slot);
}


static void move_mouse(int x, int y)
{
   if (mouse_driver != &mouse_web)
      return;
   _mouse_x = x;
   _mouse_y = y;
   _handle_mouse_input();
}


static int web_input_poll(const WEB_WAIT *wait)
{
   char code[32];
   int values[2];
   int kind, slot;

   if (wait->steps_may_have_run)
      _web_taps_step_ran(&taps);
   for (slot = _web_tap_next_due(&taps, 1); slot >= 0;
        slot = _web_tap_next_due(&taps, slot + 1))
      pass_release(slot);

   while ((kind = web_next_event(code, sizeof(code), values)) >= 0) {
      switch (kind) {
         case WEB_EVENT_KEY_DOWN:
            slot = _web_scancode_of(code);
            if (_web_tap_press(&taps, slot))
               pass_press(slot, values[0]);
            break;
         case WEB_EVENT_KEY_UP:
            slot = _web_scancode_of(code);
            if (_web_tap_release(&taps, slot))
               pass_release(slot);
            break;
         case WEB_EVENT_BUTTON_DOWN:
            move_mouse(values[0], values[1]);
            if (_web_tap_press(&taps, WEB_TAP_MOUSE_BUTTON))
               pass_press(WEB_TAP_MOUSE_BUTTON, 0);
            break;
         case WEB_EVENT_BUTTON_UP:
            move_mouse(values[0], values[1]);
            if (_web_tap_release(&taps, WEB_TAP_MOUSE_BUTTON))
               pass_release(WEB_TAP_MOUSE_BUTTON);
            break;
      }
   }
   return FALSE;
}


void _web_input_open(void)
{
   _web_taps_clear(&taps);
   web_input_hook(WEB_EVENT_KEY_UP, WEB_EVENT_KEY_DOWN, WEB_EVENT_BUTTON_UP, WEB_EVENT_BUTTON_DOWN);
   _web_yield_register(WEB_YIELD_INPUT, web_input_poll);
}


void _web_input_close(void)
{
   _web_yield_register(WEB_YIELD_INPUT, NULL);
   web_input_unhook();
}
