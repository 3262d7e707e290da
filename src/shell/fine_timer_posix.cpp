// Linux: the library's timer thread sleeps to the microsecond already.
#include "shell/fine_timer.h"

void hold_fine_timer() {}

void release_fine_timer() {}
