// The system's timer, held fine while the game runs, so that the library's
// timer thread wakes for each 60 Hz tick on time.
#pragma once

// At start-up, before the tick is installed. What it takes is given back at
// every end of the process: exit, a return from main, and the end by a stop
// request (which the caller marks with release_fine_timer).
void hold_fine_timer();

// Gives back what hold_fine_timer took, once; before an end of the process
// that runs no exit handlers.
void release_fine_timer();
