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
    return a.coins == b.coins && a.life == b.life && a.levelpro == b.levelpro &&
           a.nomusic == b.nomusic && a.nosound == b.nosound && a.donereview == b.donereview &&
           a.startlevel == b.startlevel && a.endlevel == b.endlevel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eggfall::SaveRead first = eggfall::read_save_text(text);
    const eggfall::SaveRead again = eggfall::read_save_text(eggfall::write_save_text(first.values));
    if (!again.repairs.empty() || !same(first.values, again.values)) std::abort();
    return 0;
}
