/*
 * Lays out a WAVE file in memory: a 44-byte header whose sizes follow from the sample count, then
 * the samples in the order given, so several channels must come already interleaved.
 */
#include "wav_writer.h"

byte_buffer encode_wav16(const std::vector<std::int16_t> &samples, int channels, int sample_rate) {
    constexpr unsigned bits_per_sample = 16;
    const std::uint32_t block_align = static_cast<std::uint32_t>(channels) * bits_per_sample / 8;
    const std::uint32_t data_size = static_cast<std::uint32_t>(samples.size()) * 2;

    byte_buffer out;
    out.reserve(44 + data_size);
    put_text(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the samples.
    put_u32le(out, 36 + data_size);
    put_text(out, "WAVE");

    put_text(out, "fmt ");
    put_u32le(out, 16);
    put_u16le(out, 1);  // PCM
    put_u16le(out, static_cast<unsigned>(channels));
    put_u32le(out, static_cast<std::uint32_t>(sample_rate));
    put_u32le(out, static_cast<std::uint32_t>(sample_rate) * block_align);
    put_u16le(out, block_align);
    put_u16le(out, bits_per_sample);

    put_text(out, "data");
    put_u32le(out, data_size);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (const std::int16_t s : samples)
        put_u16le(out, static_cast<std::uint16_t>(s));
    return out;
}
