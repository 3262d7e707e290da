// Reading a data file: what only Windows has, a file another program holds
// for itself.
#include "byte_buffer.h"
#include "files/data_files.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(data_file_reading, a_file_another_program_holds_says_it_cannot_be_read) {
    const scratch_folder folder;
    const std::string file = folder.write("data", byte_buffer{1, 2, 3});
    // Open with no sharing, as an editor or a virus scanner may hold it.
    const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    byte_buffer read;
    EXPECT_EQ(read_data_file(file.c_str(), 100, read),
              "the file cannot be read (Permission denied)");
    EXPECT_TRUE(read.empty());
    CloseHandle(held);
}
