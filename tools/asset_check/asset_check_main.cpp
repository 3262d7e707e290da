// Checks of the committed data files as the game's library reads them.
// Runs from the repository root, where the game finds bmp/ and wav/.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(32);
    return RUN_ALL_TESTS();
}
