// Counts every heap allocation the process makes, from C and C++ alike.
#pragma once

#include <cstdint>

// Allocations made so far by malloc, calloc, realloc and the aligned
// allocators (operator new goes through malloc, so it is counted too).
std::uint64_t heap_allocations();
