// Closed standard streams are opened onto /dev/null before anything else can
// take their numbers, and a pipe without a reader no longer ends the game.
// Each case runs in a child process, which may close its own streams.
#include "forked_child.h"
#include "shell/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace {

bool same_file(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Exit codes of the child, one per fault.
constexpr int left_closed = 10;
constexpr int not_null_device = 20;
constexpr int open_one_changed = 30;
constexpr int new_file_took_a_stream = 40;
constexpr int not_writable = 50;

int repair_with_closed(std::initializer_list<int> closed) {
    // Known open streams first: the test runner's own may be closed.
    struct stat before[3];
    for (int fd = 0; fd <= 2; ++fd) {
        std::FILE *file = std::tmpfile();
        dup2(fileno(file), fd);
        fstat(fd, &before[fd]);
    }
    for (const int fd : closed) {
        close(fd);
    }
    open_closed_standard_streams();

    struct stat null_device;
    stat("/dev/null", &null_device);
    for (int fd = 0; fd <= 2; ++fd) {
        struct stat now;
        if (fstat(fd, &now) != 0) {
            return left_closed + fd;
        }
        bool was_closed = false;
        for (const int c : closed) {
            was_closed = was_closed || c == fd;
        }
        if (was_closed && !(S_ISCHR(now.st_mode) && now.st_rdev == null_device.st_rdev)) {
            return not_null_device + fd;
        }
        if (!was_closed && !same_file(now, before[fd])) {
            return open_one_changed + fd;
        }
        if (write(fd, "x", 1) != 1) {
            return not_writable + fd;
        }
    }
    int ends[2];
    if (pipe(ends) != 0 || ends[0] <= 2 || ends[1] <= 2) {
        return new_file_took_a_stream;
    }
    return 0;
}

}  // namespace

TEST(standard_streams, closed_ones_lead_to_dev_null_and_open_ones_stay) {
    const std::initializer_list<int> cases[] = {{}, {0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const auto &closed : cases) {
        std::string name;
        for (const int fd : closed) {
            name += std::to_string(fd) + " ";
        }
        EXPECT_EQ(in_child([&] { return repair_with_closed(closed); }), 0) << "closed: " << name;
    }
}

TEST(standard_streams, a_pipe_without_reader_fails_the_write_and_nothing_more) {
    const int status = in_child([] {
        ignore_broken_pipes();
        int ends[2];
        if (pipe(ends) != 0) {
            return 2;
        }
        close(ends[0]);
        const bool failed_with_epipe = write(ends[1], "r=0\n", 4) == -1 && errno == EPIPE;
        return failed_with_epipe ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "128 + 13 is the end by SIGPIPE";
}
