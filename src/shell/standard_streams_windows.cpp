// Windows: neither guard is needed, for reasons of the C runtime and of
// the system.
#include "shell/standard_streams.h"

// The C runtime sets descriptors 0, 1 and 2 aside for the standard streams
// at start-up, open even where the process was given no handle for them (a
// GUI program started from Explorer has none): no file opened later can
// take their numbers. A write to a stream without a handle fails, which the
// setup log is ready for.
void open_closed_standard_streams() {}

// Windows has no SIGPIPE: a write to a pipe whose reader has gone fails with
// an error (EPIPE or EINVAL) and the process goes on.
void ignore_broken_pipes() {}
