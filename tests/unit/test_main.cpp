// Starts the library headless once for all tests, with the game's data files
// (the tests run from the top of the source tree).
#include "support/headless.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!start_headless()) {
        return 1;
    }
    load_data_files_headless();
    return RUN_ALL_TESTS();
}
