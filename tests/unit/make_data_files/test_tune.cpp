// The committed tune (wav/bgsound.wav) as the game's library loads it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Signed sample values: the library keeps 16-bit samples unsigned.
std::vector<int> sample_values(const SAMPLE *s) {
    const auto *data = static_cast<const unsigned short *>(s->data);
    std::vector<int> values(s->len);
    for (unsigned long i = 0; i < s->len; ++i)
        values[i] = static_cast<int>(data[i]) - 32768;
    return values;
}

double rms_dbfs(const std::vector<int> &values, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(values[i]) * values[i];
    return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(to - from)) / 32768.0);
}

}  // namespace

TEST(tune_file, is_a_short_sixteen_bit_sample) {
    SAMPLE *s = load_sample("wav/bgsound.wav");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bits, 16);
    EXPECT_GE(s->freq, 22050);
    const double seconds = static_cast<double>(s->len) / s->freq;
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(s->len * (s->stereo ? 4 : 2), 1024u * 1024u);
    destroy_sample(s);
}

TEST(tune_file, plays_at_a_steady_audible_level_and_loops_without_a_jump) {
    SAMPLE *s = load_sample("wav/bgsound.wav");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->bits, 16);
    ASSERT_FALSE(s->stereo);
    const std::vector<int> v = sample_values(s);
    const size_t second = static_cast<size_t>(s->freq);
    destroy_sample(s);

    const double overall = rms_dbfs(v, 0, v.size());
    EXPECT_GT(overall, -24.0);
    EXPECT_LT(overall, -8.0);
    for (size_t from = 0; from + second <= v.size(); from += second)
        EXPECT_NEAR(rms_dbfs(v, from, from + second), overall, 3.0)
            << "second starting at sample " << from;

    // Going round the loop, the step from the last sample to the first is no
    // bigger than the steps the tune itself makes.
    int largest_step = 0;
    for (size_t i = 1; i < v.size(); ++i)
        largest_step = std::max(largest_step, std::abs(v[i] - v[i - 1]));
    EXPECT_LE(std::abs(v.front() - v.back()), largest_step);
    EXPECT_LT(std::abs(v.front()), 4000);
}
