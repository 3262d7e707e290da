/*
 *      The yield: the one place the program hands the page back to the
 *      browser (after each frame shown, and while it rests), and the one
 *      order in which the drivers' work is done once the browser has had
 *      its turn. The drivers register their polls; the yield knows none of
 *      them, as the library's background manager on Unix knows no driver.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/platform/aintweb.h"


/* Waits until the browser has shown the frame and run its own work: the
 * next animation frame. A hidden page waits until it is shown again, which
 * pauses the game; so does a page hidden during the wait (an animation frame
 * waits as long as the page is hidden): returns 1 then. The page's
 * on_yield, when a test sets it, hears of each wait's start (true) and end
 * (false). */
EM_ASYNC_JS(int, web_wait_for_browser, (void), {
   var page = Module['page'];
   var paused = 0;
   function hidden_now() {
      if (document.hidden) paused = 1;
   }
   if (page['on_yield']) page['on_yield'](true);
   hidden_now();
   document.addEventListener('visibilitychange', hidden_now);
   await new Promise(function(resolve) {
      if (!document.hidden) {
         requestAnimationFrame(function() { resolve(); });
         return;
      }
      function shown() {
         if (document.hidden) return;
         document.removeEventListener('visibilitychange', shown);
         resolve();
      }
      document.addEventListener('visibilitychange', shown);
   });
   document.removeEventListener('visibilitychange', hidden_now);
   /* A fault here, as the program resumes, would be lost in the
    * resumption's promise with the last frame left frozen: the runtime's
    * abort tells the page of it. */
   try {
      if (page['on_yield']) page['on_yield'](false);
   } catch (error) {
      abort(error);
   }
   return paused;
});


EM_JS(void, web_tell_page_work, (int work, int starting), {
   var hook = Module['page'][['on_present', 'on_sound'][work]];
   if (hook) hook(!!starting);
});


void _web_tell_page_work(WEB_WORK work, int starting)
{
   web_tell_page_work(work, starting);
}


static WEB_POLL polls[WEB_YIELD_STAGES];
static int callbacks_ran = FALSE;


void _web_yield_register(WEB_YIELD_STAGE stage, WEB_POLL poll)
{
   polls[stage] = poll;
}


/* _web_yield:
 *  The game's busy loop goes on unchanged: the browser gets its turn here,
 *  then each stage's poll runs, in the order of WEB_YIELD_STAGE.
 */
void _web_yield(void)
{
   WEB_WAIT wait;
   int stage;

   wait.paused = web_wait_for_browser();
   /* Callbacks that ran at the last yield let the program run its steps
    * before coming back here. */
   wait.steps_may_have_run = callbacks_ran;
   callbacks_ran = FALSE;
   for (stage = 0; stage < WEB_YIELD_STAGES; stage++) {
      if (polls[stage] && polls[stage](&wait))
         callbacks_ran = TRUE;
   }
}
