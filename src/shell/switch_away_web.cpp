// The web: the platform pauses the page itself while its tab is hidden.
#include "shell/switch_away.h"

void pause_when_away() {}
