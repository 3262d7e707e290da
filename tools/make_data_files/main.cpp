// make_data_files OUTDIR
//
// Writes the game's data files, always byte for byte the same:
//   OUTDIR/bmp/spritesheet.bmp  the ten piece tiles
//   OUTDIR/bmp/font.pcx         the game font
//   OUTDIR/wav/bgsound.wav      the looping background tune
//   OUTDIR/icons/NxN/kestrelle.png  the desktop icon, 64, 128 and 256 pixels a side
//   OUTDIR/icons/kestrelle.ico      the same icon for the Windows build, 16 to 256
//   OUTDIR/icons/NxN/kestrelle.png  the web app's icons, 180, 192 and 512 pixels a side
//   OUTDIR/icons/192x192/kestrelle-maskable.png  the web app's icon for a launcher's crop
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "font_sheet.h"
#include "ico_writer.h"
#include "icon.h"
#include "pcx_writer.h"
#include "png_writer.h"
#include "tiles.h"
#include "tune.h"
#include "wav_writer.h"

namespace {

bool save(const std::filesystem::path &path, const byte_buffer &bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!write_file(path.string(), bytes)) {
        std::fprintf(stderr, "make_data_files: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.string().c_str(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_data_files OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out_dir = argv[1];

    bool ok = save(out_dir / "bmp" / "spritesheet.bmp", encode_bmp24(render_sprite_sheet()));
    ok = save(out_dir / "bmp" / "font.pcx", encode_pcx8(render_font_sheet(), font_palette())) && ok;
    ok = save(out_dir / "wav" / "bgsound.wav", encode_wav16(render_tune(), 1, tune_sample_rate)) &&
         ok;
    const auto folder = [](int size) { return std::to_string(size) + "x" + std::to_string(size); };
    for (const auto &sizes : {std::vector<int>(icon_sizes.begin(), icon_sizes.end()),
                              std::vector<int>(web_icon_sizes.begin(), web_icon_sizes.end())}) {
        for (const int size : sizes) {
            const std::vector<std::uint8_t> icon = render_icon_rgba(size);
            ok = save(out_dir / "icons" / folder(size) / "kestrelle.png",
                      encode_png_rgba(icon.data(), size, size)) &&
                 ok;
        }
    }
    const std::vector<std::uint8_t> maskable = render_maskable_icon_rgba(maskable_icon_size);
    ok = save(out_dir / "icons" / folder(maskable_icon_size) / "kestrelle-maskable.png",
              encode_png_rgba(maskable.data(), maskable_icon_size, maskable_icon_size)) &&
         ok;
    std::vector<ico_picture> windows_icon;
    for (const int size : windows_icon_sizes) {
        windows_icon.push_back({size, render_icon_rgba(size)});
    }
    ok = save(out_dir / "icons" / "kestrelle.ico", encode_ico(windows_icon)) && ok;
    return ok ? 0 : 1;
}
