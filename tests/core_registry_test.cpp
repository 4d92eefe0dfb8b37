// Kinds and rooms are reached by type in the code, and by name only from scripts, the dump and
// the few room changes that name a room. A misspelt or forgotten name must fail here, not find
// nothing in silence during play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/instance.hpp"
#include "core/room.hpp"
#include "meta/map_pages.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

// Every match of the pattern's first group in the files under the given folders of the
// source tree, with the file it was found in.
std::vector<std::pair<std::string, std::string>> scan(const std::vector<std::string>& folders,
                                                      const std::regex& pattern,
                                                      const std::set<std::string>& extensions) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& folder : folders) {
        const fs::path root = fs::path(EGGFALL_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string()))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it)
                found.emplace_back((*it)[1].str(), entry.path().string());
        }
    }
    return found;
}

const std::vector<std::string> kGameFolders{"core", "data",  "ui",  "meta",
                                            "play", "items", "ads", "app"};

// A kind lives in the file pair named after it, so `ls play/` lists what the play room holds.
TEST(Registry, EveryKindDeclaredInTheGameIsRegisteredUnderItsOwnName) {
    const auto kinds = scan(
        kGameFolders, std::regex(R"re(^\s*EGGFALL_KIND\("(\w+)"\)\s*$)re", std::regex::multiline),
        {".hpp", ".cpp"});
    ASSERT_FALSE(kinds.empty()) << "the scan found no kinds under " << EGGFALL_SOURCE_DIR;
    for (const auto& [name, file] : kinds) {
        const KindInfo* info = find_kind(name);
        ASSERT_NE(info, nullptr) << name << " (" << file << ") is declared but never registered";
        EXPECT_EQ(std::string(info->name), name);
        EXPECT_EQ(std::filesystem::path(file).stem().string(), name)
            << name << " is declared in " << file << ", not in a file named after it";
        EXPECT_NE(info->make(), nullptr);
    }
}

TEST(Registry, EveryRoomAndKindThatScriptsAndTheCodeNameExists) {
    for (const auto& [room, file] :
         scan(kGameFolders, std::regex(R"re(goto_room\("([^"]+)"\))re"), {".cpp", ".hpp"}))
        EXPECT_NE(find_room(room), nullptr)
            << file << " goes to a room that does not exist: " << room;
    for (const auto& [room, file] : scan(
             {"tests/replays"}, std::regex(R"(^goto\s+(\S+))", std::regex::multiline), {".script"}))
        EXPECT_NE(find_room(room), nullptr)
            << file << " goes to a room that does not exist: " << room;
    for (const auto& [kind, file] :
         scan({"tests/replays"}, std::regex(R"(^spawn\s+(\S+))", std::regex::multiline),
              {".script"}))
        EXPECT_NE(find_kind(kind), nullptr)
            << file << " spawns a kind that does not exist: " << kind;
    for (int page = 0; page < kMapPages; ++page)
        EXPECT_NE(find_room(map_page_name(page)), nullptr) << map_page_name(page);
    EXPECT_NE(find_room("play"), nullptr);
    EXPECT_NE(find_room("title"), nullptr);
}

class RegistryTestTwin : public Instance {
    EGGFALL_KIND("registry_test_twin")
};
EGGFALL_REGISTER_KIND(RegistryTestTwin);

void registry_test_room(Game&) {}
EGGFALL_REGISTER_ROOM("registry_test_room", registry_test_room);

TEST(Registry, ANameRegisteredTwiceIsAnError) {
    // A second kind that claims a taken name, as a copy-and-paste slip would.
    const KindInfo& first = kind_info<RegistryTestTwin>();
    static const KindInfo twin{"registry_test_twin", first.make, first.make_at, first.size};
    EXPECT_THROW(register_kind(twin), std::logic_error);
    EXPECT_THROW(register_kind(kind_info<RegistryTestTwin>()), std::logic_error);
    EXPECT_THROW(register_room("registry_test_room", registry_test_room), std::logic_error);
    EXPECT_THROW(register_room("play", registry_test_room), std::logic_error);
    EXPECT_EQ(find_kind("registry_test_twin"), &kind_info<RegistryTestTwin>())
        << "the first registration stands";
}

}  // namespace
}  // namespace eggfall
