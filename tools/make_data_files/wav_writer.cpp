/*
 * Builds a WAVE file in memory by appending chunks to a header, whose size field is brought up to
 * date after each one. encode_wav16 adds the format chunk before the samples, because readers need
 * it to interpret them.
 */
#include "wav_writer.h"

byte_buffer riff_wave_header() {
    byte_buffer out;
    put_text(out, "RIFF");
    // Counts just the four letters of "WAVE" that follow.
    put_u32le(out, 4);
    put_text(out, "WAVE");
    return out;
}

void add_riff_chunk(byte_buffer &file, const char *id, const byte_buffer &body) {
    put_text(file, id);
    put_u32le(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    // The field at offset 4 leaves out "RIFF" and itself, hence the 8.
    set_u32le(file, 4, static_cast<std::uint32_t>(file.size() - 8));
}

byte_buffer wav_format_body(unsigned format, unsigned channels, std::uint32_t sample_rate,
                            unsigned bits) {
    const unsigned block_align = channels * bits / 8;
    byte_buffer out;
    put_u16le(out, format);
    put_u16le(out, channels);
    put_u32le(out, sample_rate);
    // Bytes per second: 16-bit mono at 22050 Hz has 2-byte blocks, giving 44100.
    put_u32le(out, sample_rate * block_align);
    put_u16le(out, block_align);
    put_u16le(out, bits);
    return out;
}

byte_buffer encode_wav16(const std::vector<std::int16_t> &samples, int channels, int sample_rate) {
    constexpr unsigned pcm = 1;
    byte_buffer data;
    data.reserve(samples.size() * 2);
    for (const std::int16_t s : samples)
        put_u16le(data, static_cast<std::uint16_t>(s));
    byte_buffer out = riff_wave_header();
    add_riff_chunk(out, "fmt ",
                   wav_format_body(pcm, static_cast<unsigned>(channels),
                                   static_cast<std::uint32_t>(sample_rate), 16));
    add_riff_chunk(out, "data", data);
    return out;
}
