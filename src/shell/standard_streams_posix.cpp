#include "shell/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

bool is_closed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

void open_closed_standard_streams() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (!is_closed(descriptor)) {
            continue;
        }
        // The lowest free number is taken, which is this one once those
        // below it are open.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

void ignore_broken_pipes() {
    std::signal(SIGPIPE, SIG_IGN);
}
