#include "ads/ad_settings.hpp"

// Each file that uses the INI reader compiles the template members it needs.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace eggfall {

AdUnitIds ad_unit_ids(Storage& storage, OsType os, std::string& problem) {
    AdUnitIds ids;
    if (os == OsType::other) return ids;
    const auto text = storage.read("AdUnits.ini");
    if (!text) {
        // No file is no settings; a file that cannot be read is worth a word.
        if (storage.exists("AdUnits.ini")) problem = storage.last_error();
        return ids;
    }
    CSimpleIniA ini;
    if (ini.LoadData(text->data(), text->size()) < 0) return ids;
    const char* section = os == OsType::android ? "android" : "ios";
    ids.banner = ini.GetValue(section, "banner", "");
    ids.interstitial = ini.GetValue(section, "interstitial", "");
    ids.rewarded = ini.GetValue(section, "rewarded", "");
    return ids;
}

}  // namespace eggfall
