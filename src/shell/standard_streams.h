// The standard streams may be closed, or lead into a pipe that nobody reads
// any more. Only the setup log writes to them; nothing else may depend on them.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so the
// next file or socket opened (the X connection) cannot take its number and
// receive what is meant for the stream. Call before anything opens a file.
void open_closed_standard_streams();

// A write to a pipe whose reader has gone then fails with EPIPE instead of
// ending the process.
void ignore_broken_pipes();
