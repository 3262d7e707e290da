// Reading a data file, and each file's fault told in words for the player.
#include "files/data_files.h"
#include "support/headless.h"
#include "scratch_folder.h"
#include "small_files.h"
#include "support/data_file_passes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases every system has; the files only POSIX systems or only Windows
// have are in test_data_files_posix.cpp and _windows.cpp.
TEST(data_file_reading, reads_plain_files_whole_and_says_why_it_refuses_the_rest) {
    const scratch_folder folder;
    const std::string file = folder.write("data", bytes{1, 2, 3, 4, 5});

    // One buffer serves every read in this test, so the five bytes left by the good read are still
    // in it when the first refusal comes.
    bytes read;
    // The limit is inclusive: five bytes pass with a limit of 5, and the same file is refused
    // below with a limit of 4.
    EXPECT_EQ(read_data_file(file.c_str(), 5, read), "");
    EXPECT_EQ(read, (bytes{1, 2, 3, 4, 5}));
    // The path is a std::string because most rows build theirs with +; a bare pointer would dangle
    // once the table was made.
    const struct {
        std::string path;
        const char *fault;
    } refused[] = {
        {file, "the file is larger than 4 bytes"},
        {folder.path + "/missing", "the file is missing"},
        {file + "/below", "the file is missing"},  // a file where a folder should be
        {folder.path, "it is a folder, not a file"},
    };
    for (const auto &c : refused) {
        EXPECT_EQ(read_data_file(c.path.c_str(), 4, read), c.fault) << c.path;
        // A refusal must also empty the buffer, or a caller would go on with bytes from an earlier
        // file.
        EXPECT_TRUE(read.empty()) << c.path;
    }
}

TEST(data_file_reading, each_file_fault_is_told_in_words_for_the_player) {
    const scratch_folder folder;
    const std::string small_sheet = folder.write("sheet.bmp", bmp_uncompressed(24));
    const bytes font_bytes = pcx_font_8bit();
    const std::string font_file = folder.write("font.pcx", font_bytes);
    // A PCX header takes 128 bytes, so 200 bytes keep it whole and leave 72 bytes after it: the
    // fault is found in the pixels, not in the header.
    const std::string cut_font =
        folder.write("cut.pcx", bytes(font_bytes.begin(), font_bytes.begin() + 200));
    // Bytes 10 and 11 of a PCX header hold the last row's number, counted from 0, so writing 1
    // there gives rows 0 and 1, a height of 2.
    const std::string tiny_font =
        folder.write("tiny.pcx", changed(font_bytes, [](bytes &b) { set_u16le(b, 10, 1); }));
    const std::string sound = folder.write("sound.wav", wav(1, 8));
    const std::string missing = folder.path + "/missing";

    EXPECT_EQ(find_sprite_sheet_file_fault(small_sheet.c_str()),
              "the picture is 8 by 4 pixels; at least 500 by 200 are needed");
    // The font file can be read but is of the wrong format, so the reason stands in brackets after
    // the general words.
    EXPECT_EQ(find_sprite_sheet_file_fault(font_file.c_str()),
              "the file is damaged (not a BMP file)");
    EXPECT_EQ(find_sprite_sheet_file_fault(missing.c_str()), "the file is missing");
    EXPECT_EQ(find_font_file_fault(font_file.c_str()), "");
    EXPECT_EQ(find_font_file_fault(cut_font.c_str()), "the file is damaged (pixel data cut short)");
    // One short side is enough to refuse a picture: 13 columns suffice, 2 rows do not.
    EXPECT_EQ(find_font_file_fault(tiny_font.c_str()),
              "the picture is 13 by 2 pixels; at least 3 by 3 are needed");
    // Faults met while reading keep the wording of read_data_file, without the words about damage.
    EXPECT_EQ(find_font_file_fault(folder.path.c_str()), "it is a folder, not a file");
    EXPECT_EQ(find_sound_file_fault(sound.c_str()), "");
    EXPECT_EQ(find_sound_file_fault(font_file.c_str()),
              "the file is damaged (not a RIFF WAVE file)");
    EXPECT_FALSE(sprite_sheet_file_passes(small_sheet.c_str()));
    EXPECT_TRUE(font_file_passes(font_file.c_str()));
    EXPECT_FALSE(sound_file_passes(missing.c_str()));
}

// The files the game ships must pass their own checks.
TEST(data_file_reading, the_shipped_data_files_pass) {
    // These paths are relative, so the test must run from the folder that holds bmp and wav.
    EXPECT_EQ(find_sprite_sheet_file_fault("bmp/spritesheet.bmp"), "");
    EXPECT_EQ(find_font_file_fault("bmp/font.pcx"), "");
    EXPECT_EQ(find_sound_file_fault("wav/bgsound.wav"), "");
}

}  // namespace
