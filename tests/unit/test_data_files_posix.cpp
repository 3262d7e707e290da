// Reading a data file: the kinds of file only POSIX systems have.
#include "byte_buffer.h"
#include "files/data_files.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

TEST(data_file_reading, refuses_a_named_pipe_and_a_device) {
    const scratch_folder folder;
    const std::string pipe = folder.path + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    byte_buffer read;
    // A named pipe would block the reader (and the loader) until someone
    // writes to it.
    EXPECT_EQ(read_data_file(pipe.c_str(), 4, read), "it is not a plain file");
    EXPECT_EQ(read_data_file("/dev/zero", 4, read), "it is not a plain file");
    EXPECT_TRUE(read.empty());
}

TEST(data_file_reading, a_file_the_player_cannot_read_says_so) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "cannot run as root, whom no permission bit stops; the damaged-file suite "
                        "covers this case by running the game as another user";
    }
    const scratch_folder folder;
    const std::string file = folder.write("data", byte_buffer{1, 2, 3});
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    byte_buffer read;
    EXPECT_EQ(read_data_file(file.c_str(), 100, read),
              "the file cannot be read (Permission denied)");
}
