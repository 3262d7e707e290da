// The web: the tick is counted at each yield to the browser, from the page's
// own clock; there is no system timer to hold.
#include "shell/fine_timer.h"

void hold_fine_timer() {}

void release_fine_timer() {}
