// Fuzz target: any bytes as a save file. The reader must never crash, and whatever it makes
// of the bytes must be a sound save: written out and read again it needs no repair and gives
// the same values, and the game's own writer writes it byte for byte as the INI library does.
// The same bytes as a last good copy for themselves must change nothing that reads whole.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "meta/save_repair.hpp"

namespace {

bool same(const eggfall::SaveValues& a, const eggfall::SaveValues& b) {
    return a.coins == b.coins && a.lives == b.lives && a.level == b.level &&
           a.music_off == b.music_off && a.sound_off == b.sound_off &&
           a.review_done == b.review_done && a.group_first == b.group_first &&
           a.group_last == b.group_last;
}

std::string library_text(const eggfall::SaveValues& v) {
    CSimpleIniA ini;
    ini.SetUnicode(false);
    const char* const keys[] = {"coins", "life",   "CurrentLevel", "music",
                                "sound", "review", "startlevel",   "endlevel"};
    const long values[] = {v.coins,     v.lives,       v.level,       v.music_off,
                           v.sound_off, v.review_done, v.group_first, v.group_last};
    for (std::size_t i = 0; i < std::size(keys); ++i) ini.SetLongValue("main", keys[i], values[i]);
    std::string text;
    ini.Save(text);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eggfall::SaveRead first = eggfall::read_save_text(text);
    const std::string written = eggfall::write_save_text(first.values);
    const eggfall::SaveRead again = eggfall::read_save_text(written);
    if (!again.repairs.empty() || !same(first.values, again.values)) std::abort();
    if (written != library_text(first.values)) std::abort();
    // With a whole copy beside it, a damaged file still makes a sound save, and a file that
    // reads whole is read as it is.
    const eggfall::SaveRead merged = eggfall::read_save_text(text, &again.values);
    const eggfall::SaveRead merged_again =
        eggfall::read_save_text(eggfall::write_save_text(merged.values));
    if (!merged_again.repairs.empty() || !same(merged.values, merged_again.values)) std::abort();
    if (first.repairs.empty() && (!merged.repairs.empty() || !same(merged.values, first.values)))
        std::abort();
    return 0;
}
