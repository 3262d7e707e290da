#include "files/wav_check.h"

namespace {

constexpr std::size_t riff_header_size = 12;
constexpr std::size_t chunk_name_size = 4;
constexpr std::size_t chunk_header_size = 8;
constexpr std::uint32_t format_chunk_least_size = 16;
constexpr std::uint32_t pcm_format = 1;
// The mixer steps through a sample at a rate derived from its frequency.
constexpr std::uint32_t lowest_sample_rate = 1000;
constexpr std::uint32_t highest_sample_rate = 192000;

// What the walk over the chunks has met so far.
struct chunks_seen {
    bool format = false;
    bool data = false;
    std::uint32_t frame_bytes = 0;
};

const char *check_format(byte_view file, std::size_t body, std::uint32_t length,
                         chunks_seen &seen) {
    if (length < format_chunk_least_size) {
        return "format chunk too short";
    }
    const std::uint32_t format = u16_at(file, body);
    const std::uint32_t channels = u16_at(file, body + 2);
    const std::uint32_t rate = u32_at(file, body + 4);
    const std::uint32_t bits = u16_at(file, body + 14);
    if (format != pcm_format || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) {
        return "not 8 or 16-bit PCM in mono or stereo";
    }
    if (rate < lowest_sample_rate || rate > highest_sample_rate) {
        return "sample rate out of bounds";
    }
    seen.format = true;
    seen.frame_bytes = channels * bits / 8;
    return nullptr;
}

const char *check_data(std::uint32_t length, chunks_seen &seen) {
    // Before a format chunk the loader guesses one; a second data chunk
    // makes it build a second sample and lose the first.
    if (!seen.format) {
        return "sound data before its format";
    }
    if (seen.data) {
        return "more than one data chunk";
    }
    // The loader rounds partial frames differently for stereo and reads past
    // the chunk; an empty sample cannot loop.
    if (length == 0 || length % seen.frame_bytes != 0) {
        return "sound data not a whole number of frames";
    }
    seen.data = true;
    return nullptr;
}

// The chunk whose header starts at `at`; on success `at` moves past it.
const char *check_chunk(byte_view file, std::size_t &at, chunks_seen &seen) {
    if (file.size - at < chunk_header_size) {
        return "chunk header cut short";
    }
    const std::uint32_t length = u32_at(file, at + 4);
    const std::size_t body = at + chunk_header_size;
    if (length > file.size - body) {
        return "chunk runs past the end of the file";
    }
    const char *fault = has_text_at(file, at, "fmt ")   ? check_format(file, body, length, seen)
                        : has_text_at(file, at, "data") ? check_data(length, seen)
                                                        : nullptr;
    at = body + length;
    return fault;
}

}  // namespace

const char *find_wav_fault(byte_view file) {
    if (!has_text_at(file, 0, "RIFF") || !has_text_at(file, 8, "WAVE")) {
        return "not a RIFF WAVE file";
    }
    // The loader walks chunk after chunk to the end of the file, with no pad
    // byte after an odd-sized chunk; so does this walk. It leaves alone a
    // remainder shorter than a chunk name (a pad byte at the end), but takes
    // a name without its length as a chunk of length -1: a "data" there
    // makes it build a second, empty sample and lose the first.
    chunks_seen seen;
    std::size_t at = riff_header_size;
    while (file.size - at >= chunk_name_size) {
        if (const char *fault = check_chunk(file, at, seen)) {
            return fault;
        }
    }
    return seen.data ? nullptr : "no sound data";
}
