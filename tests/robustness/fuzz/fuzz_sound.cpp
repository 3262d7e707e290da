// A sound that passes its check loads as one sample with at least one frame.
#include "fuzz_data_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    start_library_for_loading("bgsound.wav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    write_scratch_file(data, size);
    if (!sound_file_passes(scratch_file_path.c_str())) {
        return 0;
    }
    SAMPLE *sound = load_sample(scratch_file_path.c_str());
    if (sound == nullptr || sound->len < 1 || (sound->bits != 8 && sound->bits != 16)) {
        std::abort();
    }
    destroy_sample(sound);
    return 0;
}
