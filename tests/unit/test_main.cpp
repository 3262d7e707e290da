// Starts the library headless once for all tests.
#include "headless.h"
#include "support/headless_start.h"

#include <gtest/gtest.h>

void smear_buffers() {
    clear_to_color(buffer, makecol(12, 34, 56));
    clear_to_color(screen, makecol(12, 34, 56));
}

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!start_library_headless()) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
