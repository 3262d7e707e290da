// Replaces the C allocator's entry points with counting ones that hand on to
// the C library's own allocator. Defined in the program itself, they are the
// ones the graphics library and the C++ runtime call as well.
#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> allocation_count{0};

void count_one() {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

std::uint64_t heap_allocations() {
    return allocation_count.load(std::memory_order_relaxed);
}

extern "C" {

void *malloc(std::size_t size) {
    count_one();
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) {
    count_one();
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size) {
    count_one();
    return __libc_realloc(block, size);
}

void *memalign(std::size_t alignment, std::size_t size) {
    count_one();
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size) {
    count_one();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **result, std::size_t alignment, std::size_t size) {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void *) != 0) {
        return EINVAL;
    }
    count_one();
    void *block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

}  // extern "C"
