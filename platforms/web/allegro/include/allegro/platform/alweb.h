/*
 *      The web platform's drivers: one of each, for a page in a browser.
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
