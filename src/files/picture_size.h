// The size of a picture, and the sizes a data file's picture may have.
#pragma once

#include <cstdint>

struct picture_size {
    std::uint32_t width;
    std::uint32_t height;
};

struct picture_bounds {
    std::uint32_t min_width;
    std::uint32_t min_height;
    std::uint32_t max_width;
    std::uint32_t max_height;
};

// The reasons the picture checks give for a size outside its bounds.
extern const char picture_too_small[];
extern const char picture_too_large[];

// One of the two reasons above, or nullptr for a size within `bounds`.
const char *find_size_fault(picture_size size, picture_bounds bounds);
