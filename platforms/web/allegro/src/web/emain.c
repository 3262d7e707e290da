/*
 *      The web platform's main. The program's own main (renamed by
 *      alwebcfg.h, its address given by END_OF_MAIN) runs through many
 *      yields to the browser; when it at last returns, this ends the
 *      program with its status, so the library's exit routine runs, the
 *      sound stops and the page learns the game has ended. Returning from
 *      a main that has yielded would end nothing.
 */

#include <stdlib.h>

#include "allegro.h"
#include "allegro/platform/aintweb.h"

#undef main


extern void *_mangled_main_address;


int main(int argc, char *argv[])
{
   int (*program_main)(int, char *[]) = (int (*)(int, char *[]))_mangled_main_address;

   _web_program_name = argc > 0 ? argv[0] : NULL;
   exit(program_main(argc, argv));
}
