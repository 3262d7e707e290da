/*
 * Tests a size against inclusive limits, the upper ones first, so a picture both too wide and too
 * low is called too large.
 */
#include "files/picture_size.h"

const char picture_too_small[] = "picture too small";
const char picture_too_large[] = "picture too large";

const char *find_size_fault(picture_size size, picture_bounds bounds) {
    if (size.width > bounds.max_width || size.height > bounds.max_height) {
        return picture_too_large;
    }
    if (size.width < bounds.min_width || size.height < bounds.min_height) {
        return picture_too_small;
    }
    return nullptr;
}
