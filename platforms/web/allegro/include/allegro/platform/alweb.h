/*
 *      The web platform's drivers: one of each, for a page in a browser.
 *
 *      The page contract. The page runs the program through emscripten's
 *      Module object, whose print, printErr, instantiateWasm,
 *      getPreloadedPackage, onRuntimeInitialized, onExit, onAbort and
 *      thisProgram are emscripten's own. All that this platform shares with the page is
 *      one object, Module.page, which the page makes before the program
 *      starts.
 *
 *      What the page gives:
 *        page.canvas          the <canvas> the screen shows in; the
 *                             platform sets its size to the screen's, the
 *                             page scales it.
 *        page.gestures        the events (their types) at which the
 *                             browser may count the player's gesture: the
 *                             sound starts at them.
 *        page.scale_frame()   (optional) called as each frame has been put
 *                             in the canvas, and as the screen closes: the
 *                             page's own scaling of it, where the browser's
 *                             would drop rows or columns.
 *        Module.thisProgram   the program's path (its argv[0]), which
 *                             get_executable_name() gives.
 *
 *      What the platform tells the page (each set while the part is
 *      installed, and deleted when it is removed):
 *        page.screen          the canvas's 2D context, the last frame shown
 *                             in it. The screen's 32-bit pixels are laid out
 *                             as the canvas's bytes (R, G, B, A), so that a
 *                             frame is put in it as it is.
 *        page.sound           the sound's state; page.sound.context is the
 *                             AudioContext, made at the first gesture, and
 *                             made anew when it cannot run again;
 *                             page.sound.next, the context's time at which
 *                             the next buffer queued will start.
 *        allegro_message()    a dialog over the page (class
 *                             allegro-message, role alertdialog) with an OK
 *                             button, which the program waits on; the text
 *                             also goes to console.error.
 *        page.input.press(code, key), page.input.release(code)
 *                             put a key down and up into the keyboard's
 *                             queue, as the page's key events with that
 *                             KeyboardEvent.code and key would, the tap
 *                             rule included: the page's touch controls.
 *        The program's end comes as emscripten's onExit(status).
 *
 *      What the build's script in kestrelle.js (later_files.js) and the
 *      platform share:
 *        page.later           the data files that come after the program
 *                             has started: names (their paths) and states,
 *                             each 'coming' (a stand-in of its format with
 *                             one silent frame in its place), 'in' (written
 *                             over it, as checked), 'failed' (the stand-in
 *                             stays), or 'used' (a voice of it has started);
 *                             and done, a promise kept once each has come
 *                             or failed, after which the page has its
 *                             version kept for play without a network,
 *                             handing over fetched (name to the bytes of
 *                             each that came) and emptying it.
 *                             A voice of a stand-in's sample waits while its
 *                             file is coming, then plays the file's samples.
 *        page.read_file(name) a data file's bytes (a Uint8Array) as the
 *                             program reads them, for a test.
 *
 *      What a test may hook (set on Module.page by the test):
 *        page.on_yield(starting)  called as each wait for the browser
 *                             starts (true) and ends (false).
 *        page.on_mouse_poll()  called at each poll_mouse(): a program that
 *                             polls once a logic step has its steps counted.
 *        page.on_present(starting)  called as each frame's present (the
 *                             frame blitted to the screen, its alpha made
 *                             opaque in that one copy, and the rows it
 *                             changed put in the canvas) starts (true) and
 *                             ends (false).
 *        page.on_sound(starting)  called as each topping-up of the sound's
 *                             queue (mixed and queued, at each yield) starts
 *                             (true) and ends (false).
 *        page.sound_tap       anything with a push(): gets a copy of each
 *                             buffer as mixed (an Int16Array, interleaved
 *                             stereo) and the mixer's rate, before it is
 *                             read at the audio context's rate and queued.
 *
 *      The platform's own: the rest of page.input (the queue of keys and
 *      clicks), page.shown_pixels (the screen's memory seen as an
 *      ImageData), and page.screen_lost and page.screen_watch (the
 *      canvas cleared by the browser, its bitmap lost or the page hidden:
 *      the next present puts the whole frame).
 *
 *      What the page shows, apart from the platform, which the harness and
 *      the tests read (index.html, page_*.js, touch_controls.js):
 *        #canvas              the canvas above; hidden once the game ends.
 *        #scaled              the canvas the page shows in its place while
 *                             the page scales each frame itself
 *                             (scale_frame), absent or hidden otherwise.
 *        #loading             while the game's files download: #status (its
 *                             words), #progress, and #retry ("Try again")
 *                             once a download has failed.
 *        #ended               the end page: #fault (the words of a fault
 *                             that stopped the program, else hidden) and
 *                             #again ("Play again").
 *        #focus               "Click the game to play", while the page has
 *                             not the keys (inside a site's frame).
 *        body.dataset.exitStatus  the program's exit status, set once, at
 *                             its end: 1 for a fault.
 *        #touch-controls      the touch controls, shown on a touch screen:
 *                             one button a key, its data-code the
 *                             KeyboardEvent.code it holds down, the arrows
 *                             in .touch-pad.
 *        .touch-turn          the line that suggests turning a phone held
 *                             upright, shown from the first paint (beside
 *                             #touch-controls, not in it) until the end.
 *        The page's worker (service_worker.js, registered by offline.js)
 *                             keeps each version's files, in a cache named
 *                             "kestrelle ", the page's folder and the
 *                             version its files' hashes make (beside it
 *                             "kestrelle-pages " and "kestrelle-handed "
 *                             and the folder: the version of each open
 *                             page, and what a first visit's page hands
 *                             over).
 */

#ifndef ALWEB_H
#define ALWEB_H

#ifndef ALLEGRO_WEB
   #error bad include
#endif

#define SYSTEM_WEB              AL_ID('W','E','B',' ')
AL_VAR(SYSTEM_DRIVER, system_web);

#define TIMER_WEB               AL_ID('W','E','B','T')
AL_VAR(TIMER_DRIVER, timer_web);

#define KEYBOARD_WEB            AL_ID('W','E','B','K')
AL_VAR(KEYBOARD_DRIVER, keyboard_web);

#define MOUSE_WEB               AL_ID('W','E','B','M')
AL_VAR(MOUSE_DRIVER, mouse_web);

/* One canvas in the page, which the page scales; the screen is a memory
 * bitmap shown in it. */
#define GFX_WEB                 AL_ID('W','E','B','G')
AL_VAR(GFX_DRIVER, gfx_web);

/* The library's mixer, played through Web Audio. */
#define DIGI_WEB                AL_ID('W','E','B','S')
AL_VAR(DIGI_DRIVER, digi_web);

#endif
