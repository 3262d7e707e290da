// The WAV check: damaged WAVE files are refused for the right reason, and
// every file it passes loads in Allegro as one sample of all its frames.
#include "files/wav_check.h"
#include "support/headless.h"
#include "scratch_folder.h"
#include "small_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a file chunk by chunk behind the RIFF header, for layouts that need their own order or
// number of chunks. add is called before the return, so the lambdas may capture locals of
// wav_cases by reference.
bytes wav_with(const std::function<void(bytes &)> &add) {
    bytes b = riff_wave_header();
    add(b);
    return b;
}

// Both tests run over this table: a null fault marks a file that has to pass and then also load,
// any other text is the exact reason for refusal.
std::vector<file_case> wav_cases() {
    // The damaged copies patch this file at fixed offsets: format tag at 20, channels at 22, rate
    // at 24, bits per sample at 34, data length at 40. A change to the layout wav() writes would
    // make them damage something else.
    const bytes good = wav(1, 8);
    const bytes format = wav_format_body(1, 1, 22050, 8);
    // One byte is one frame in 8-bit mono, and 0x80 is silence there because 8-bit WAVE samples
    // are unsigned.
    const bytes samples(wav_frames, 0x80);
    return {
        {"8-bit mono", good, nullptr},
        {"16-bit stereo", wav(2, 16), nullptr},
        {"8-bit stereo", wav(2, 8), nullptr},
        {"a list chunk after the data", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", samples);
             add_riff_chunk(b, "LIST", bytes(10, 'x'));
         }),
         nullptr},
        {"a longer format chunk and a pad byte at the end", wav_with([&](bytes &b) {
             bytes longer = format;
             // Grows the format body from 16 to 18 bytes, so a check for exactly 16 would wrongly
             // refuse the file.
             longer.resize(18, 0);
             add_riff_chunk(b, "fmt ", longer);
             add_riff_chunk(b, "data", bytes(wav_frames + 1, 0x80));
             b.push_back(0);
         }),
         nullptr},
        {"empty", {}, "not a RIFF WAVE file"},
        {"RIFF alone", bytes(good.begin(), good.begin() + 4), "not a RIFF WAVE file"},
        {"big-endian RIFX", changed(good, [](bytes &b) { b[3] = 'X'; }), "not a RIFF WAVE file"},
        {"AVI instead of WAVE", changed(good, [](bytes &b) { set_text(b, 8, "AVI "); }),
         "not a RIFF WAVE file"},
        {"header without chunks", bytes(good.begin(), good.begin() + 12), "no sound data"},
        {"cut in the format chunk", bytes(good.begin(), good.begin() + 30),
         "chunk runs past the end of the file"},
        {"cut in the data", bytes(good.begin(), good.end() - 1),
         "chunk runs past the end of the file"},
        {"data length of 100 MB", changed(good, [](bytes &b) { set_u32le(b, 40, 100000000); }),
         "chunk runs past the end of the file"},
        {"floating-point samples", changed(good, [](bytes &b) { set_u16le(b, 20, 3); }),
         "not 8 or 16-bit PCM in mono or stereo"},
        {"six channels", changed(good, [](bytes &b) { set_u16le(b, 22, 6); }),
         "not 8 or 16-bit PCM in mono or stereo"},
        {"24-bit samples", changed(good, [](bytes &b) { set_u16le(b, 34, 24); }),
         "not 8 or 16-bit PCM in mono or stereo"},
        {"rate 0", changed(good, [](bytes &b) { set_u32le(b, 24, 0); }),
         "sample rate out of bounds"},
        {"rate 2^31", changed(good, [](bytes &b) { set_u32le(b, 24, 0x80000000u); }),
         "sample rate out of bounds"},
        {"format chunk of 14 bytes", wav_with([&](bytes &b) {
             // The body ends just before the bits per sample, which sit at offset 34 - 20 = 14
             // within it.
             add_riff_chunk(b, "fmt ", bytes(format.begin(), format.begin() + 14));
             add_riff_chunk(b, "data", samples);
         }),
         "format chunk too short"},
        {"data before format", wav_with([&](bytes &b) {
             add_riff_chunk(b, "data", samples);
             add_riff_chunk(b, "fmt ", format);
         }),
         "sound data before its format"},
        {"two data chunks", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", samples);
             // Both data chunks are complete and well formed, so only their number can be the
             // reason.
             add_riff_chunk(b, "data", samples);
         }),
         "more than one data chunk"},
        {"empty data", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             // Zero bytes would divide evenly into frames of any size, so an empty chunk needs a
             // test besides the remainder.
             add_riff_chunk(b, "data", {});
         }),
         "sound data not a whole number of frames"},
        {"half a 16-bit frame", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", wav_format_body(1, 2, 22050, 16));
             // A 16-bit stereo frame takes 4 bytes, which leaves 3 over after the last whole
             // frame.
             add_riff_chunk(b, "data", bytes(4 * wav_frames + 3, 0));
         }),
         "sound data not a whole number of frames"},
        {"no data chunk", wav_with([&](bytes &b) { add_riff_chunk(b, "fmt ", format); }),
         "no sound data"},
        {"a second data chunk cut after its name", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", samples);
             // Five bytes, the name and one byte of the length, where a chunk header takes eight.
             // The cut has to be noticed before the name is judged, or the reason would be a
             // second data chunk.
             b.insert(b.end(), {'d', 'a', 't', 'a', 0x10});
         }),
         "chunk header cut short"},
    };
}

TEST(wav_check, refuses_each_damage_for_its_reason) {
    for (const file_case &c : wav_cases()) {
        // EXPECT_STREQ compares the text, not the pointers, and a null matches only another null,
        // so a good file must give no fault at all.
        const char *fault = find_wav_fault(view(c.file));
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
}

TEST(wav_check, every_file_it_passes_loads_as_one_sample_of_all_its_frames) {
    const scratch_folder folder;
    for (const file_case &c : wav_cases()) {
        if (c.fault != nullptr) {
            continue;
        }
        // Allegro picks the loader by the file extension, so the name must keep its .wav; each
        // case overwrites the file of the one before.
        SAMPLE *sample = load_sample(folder.write("sound.wav", c.file).c_str());
        // Stops the test on null, since the next line reads through the pointer.
        ASSERT_NE(sample, nullptr) << c.name;
        // At least, not exactly: the case with the pad byte holds wav_frames + 1 frames.
        EXPECT_GE(sample->len, wav_frames) << c.name;
        destroy_sample(sample);
    }
}

}  // namespace
