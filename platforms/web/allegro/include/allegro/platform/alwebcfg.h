/*
 *      Configuration defines for the web platform (emscripten): a static
 *      configuration, in the manner of the library's smaller ports, since
 *      the build runs none of the Unix checks for it.
 */

#ifndef ALWEBCFG_H
#define ALWEBCFG_H

#ifndef SCAN_DEPEND
   #include <fcntl.h>
   #include <unistd.h>
#endif

/* What emscripten's C library has. */
#define ALLEGRO_HAVE_DIRENT_H   1
#define ALLEGRO_HAVE_INTTYPES_H 1
#define ALLEGRO_HAVE_STDINT_H   1
#define ALLEGRO_HAVE_SYS_TIME_H 1
#define ALLEGRO_HAVE_TIME_H     1
#define ALLEGRO_HAVE_SYS_STAT_H 1
#define ALLEGRO_HAVE_MEMCMP     1

/* And what it lacks, which the library then provides. */
#define ALLEGRO_NO_STRICMP
#define ALLEGRO_NO_STRLWR
#define ALLEGRO_NO_STRUPR

/* Describe this platform: one thread, little-endian, no assembler. */
#define ALLEGRO_PLATFORM_STR  "Web"
#define ALLEGRO_USE_CONSTRUCTOR
#define ALLEGRO_LITTLE_ENDIAN

#ifndef ALLEGRO_NO_ASM
   #define ALLEGRO_NO_ASM
#endif


/* The game draws at 32 bits a pixel, on a screen of 32 bits, from pictures of
   8 (the font) and 24 (the sprite sheet): the drawing code of 15 and 16
   bits, which it never reaches, is left out of the download. */
#undef ALLEGRO_COLOR16

/* The program's main runs under the library's own (src/web/emain.c). */
#ifndef ALLEGRO_NO_MAGIC_MAIN
   #define ALLEGRO_MAGIC_MAIN
   #define main _mangled_main
   #undef END_OF_MAIN
   #define END_OF_MAIN() void *_mangled_main_address = (void *) _mangled_main;
#else
   #undef END_OF_MAIN
   #define END_OF_MAIN() void *_mangled_main_address;
#endif

/* The platform's drivers, declared after the library's own headers. */
#define ALLEGRO_EXTRA_HEADER     "allegro/platform/alweb.h"

#endif
