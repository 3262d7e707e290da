// The browser: neither guard is needed. The page gives the program its
// standard streams, which lead to the browser's console; there is no
// descriptor left closed for a file to take, and no pipe to break.
#include "shell/standard_streams.h"

void open_closed_standard_streams() {}

void ignore_broken_pipes() {}
