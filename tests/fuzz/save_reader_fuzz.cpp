// Fuzz target: any bytes as a save file. The reader must never crash, and whatever it makes
// of the bytes must be a sound save: written out and read again it needs no repair and gives
// the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "meta/save_repair.hpp"

namespace {

bool same(const eggfall::SaveValues& a, const eggfall::SaveValues& b) {
    return a.coins == b.coins && a.lives == b.lives && a.level == b.level &&
           a.music_off == b.music_off && a.sound_off == b.sound_off &&
           a.review_done == b.review_done && a.group_first == b.group_first &&
           a.group_last == b.group_last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eggfall::SaveRead first = eggfall::read_save_text(text);
    const eggfall::SaveRead again = eggfall::read_save_text(eggfall::write_save_text(first.values));
    if (!again.repairs.empty() || !same(first.values, again.values)) std::abort();
    return 0;
}
