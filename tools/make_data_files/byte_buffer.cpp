/*
 * Writes a buffer out in binary mode, replacing any old file.
 */
#include "byte_buffer.h"

#include <cstdio>

bool write_file(const std::string &path, const byte_buffer &bytes) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it runs even after a short write.
    return std::fclose(f) == 0 && ok;
}
