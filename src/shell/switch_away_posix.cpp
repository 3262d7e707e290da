// Linux: the game is full screen on its own X display, or a window whose
// focus the window manager keeps; nothing switches it away.
#include "shell/switch_away.h"

void pause_when_away() {}
