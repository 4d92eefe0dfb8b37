// Where the binary finds its pictures, sounds and fonts, and what it says when it finds none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

// An asset folder as the build makes one; `without` leaves one of its parts out.
void make_assets(const fs::path& dir, const std::string& without = "") {
    // With the default empty `without`, no part matches and all three folders are made. Missing
    // parents are made on the way, and a folder that already exists is no error.
    for (const char* part : {"sprites", "sounds", "fonts"})
        if (part != without) fs::create_directories(dir / part);
}

// The parent folders come first because an ofstream makes none: without them the open would fail
// silently and leave no file.
void make_file(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The cases fill this by position, so the order of the fields matters. `binary` stands last
// because it has a default, which lets most cases leave it out.
struct LookupCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Folders (below the test's root) made into asset folders, and ones missing their fonts.
    std::vector<std::string> complete;
    std::vector<std::string> incomplete;
    std::string asked;  // --asset-dir below the root, or empty
    std::string found;  // expected, below the root; empty: none
    // Folders expected to be tried, in order and below the root. The search stops at the first
    // hit, so a found folder is the last entry.
    std::vector<std::string> looked;
    // Its place decides the candidates: prefix/bin/eggfall leads to prefix/bin/assets,
    // prefix/games/eggfall to prefix/games/assets, and both to the folders under prefix/share.
    std::string binary = "prefix/bin/eggfall";  // below the root
};

// What a failure message and the test list show of the case.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class AssetLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AssetLookup, FindsTheFirstFolderThatHoldsTheAssets) {
    const LookupCase& c = GetParam();
    testing::TempDir root;
    const fs::path r = root.path();
    const fs::path binary = r / c.binary;
    make_file(binary);
    for (const auto& d : c.complete) make_assets(r / d);
    for (const auto& d : c.incomplete) make_assets(r / d, "fonts");

    // An empty `asked` has to stay empty: joined to the root it would give the root's own path and
    // count as a requested folder. The build folder also lies below the root, so the real source
    // tree cannot affect the result.
    const AssetSearch s = find_assets(c.asked.empty() ? "" : (r / c.asked).string(), binary,
                                      (r / "build/assets").string());

    // Normalizing works on the text alone, so it also suits folders that were never made. The
    // strings are compared exactly, spelling included.
    EXPECT_EQ(s.found, c.found.empty() ? "" : (r / c.found).lexically_normal().string());
    std::vector<std::string> looked;
    for (const auto& d : c.looked) looked.push_back((r / d).lexically_normal().string());
    // Comparing whole lists also catches a wrong order, a repeated folder or a search that goes on
    // after its hit.
    EXPECT_EQ(s.looked, looked);
}

// For example, in a_folder_without_fonts_is_passed_over, prefix/share/eggfall has sprites and
// sounds but no fonts, so the search goes through all four places and ends at build/assets.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLookup,
    ::testing::Values(
        LookupCase{"installed_tree_first",
                   {"prefix/share/eggfall", "prefix/bin/assets", "build/assets"},
                   {},
                   "",
                   "prefix/share/eggfall",
                   {"prefix/share/eggfall"}},
        LookupCase{"beside_the_binary_next",
                   {"prefix/bin/assets", "build/assets"},
                   {},
                   "",
                   "prefix/bin/assets",
                   {"prefix/share/eggfall", "prefix/share/games/eggfall", "prefix/bin/assets"}},
        LookupCase{"build_folder_last",
                   {"build/assets"},
                   {},
                   "",
                   "build/assets",
                   {"prefix/share/eggfall", "prefix/share/games/eggfall", "prefix/bin/assets",
                    "build/assets"}},
        LookupCase{"a_folder_without_fonts_is_passed_over",
                   {"build/assets"},
                   {"prefix/share/eggfall"},
                   "",
                   "build/assets",
                   {"prefix/share/eggfall", "prefix/share/games/eggfall", "prefix/bin/assets",
                    "build/assets"}},
        LookupCase{"none_anywhere",
                   {},
                   {"prefix/bin/assets"},
                   "",
                   "",
                   {"prefix/share/eggfall", "prefix/share/games/eggfall", "prefix/bin/assets",
                    "build/assets"}},
        // Debian's layout for games: /usr/games/eggfall, /usr/share/games/eggfall.
        LookupCase{"games_layout_of_the_package",
                   {"prefix/share/games/eggfall", "build/assets"},
                   {},
                   "",
                   "prefix/share/games/eggfall",
                   {"prefix/share/eggfall", "prefix/share/games/eggfall"},
                   "prefix/games/eggfall"},
        LookupCase{"games_layout_without_its_data",
                   {"build/assets"},
                   {},
                   "",
                   "build/assets",
                   {"prefix/share/eggfall", "prefix/share/games/eggfall", "prefix/games/assets",
                    "build/assets"},
                   "prefix/games/eggfall"},
        LookupCase{"asked_folder_wins_over_an_installed_one",
                   {"prefix/share/eggfall", "mine"},
                   {},
                   "mine",
                   "mine",
                   {"mine"}},
        // A wrong --asset-dir is reported rather than silently replaced by another folder.
        LookupCase{"asked_folder_missing_is_not_replaced",
                   {"prefix/share/eggfall"},
                   {},
                   "nowhere",
                   "",
                   {"nowhere"}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// The search result is filled in by hand, so no folder needs to exist. Only fragments of the
// message are checked, which leaves the wording around them free.
TEST(AssetLookupMessage, NamesEveryFolderTriedAndTheWayOut) {
    AssetSearch s;
    s.looked = {"/opt/x/share/eggfall", "/opt/x/bin/assets", "/src/build/assets"};
    const std::string m = describe_missing_assets(s);
    for (const auto& d : s.looked) EXPECT_NE(m.find(d), std::string::npos) << m;
    EXPECT_NE(m.find("--asset-dir"), std::string::npos) << m;
    EXPECT_NE(m.find("sprites/, sounds/ and fonts/"), std::string::npos) << m;
}

TEST(OwnBinary, ABareNameIsFoundOnThePathAsTheShellFindsIt) {
    testing::TempDir root;
    // The temporary folder may itself be reached through a link. The lookup follows links, so the
    // expected paths must start from the resolved root.
    const fs::path r = fs::canonical(root.path());
    make_file(r / "second/eggfall");
    make_file(r / "third/eggfall");
    // Exists but holds no binary, so the lookup has to go on to the next entry.
    fs::create_directories(r / "first");
    const std::string path_env =
        (r / "first").string() + ":" + (r / "second").string() + ":" + (r / "third").string();
    // Both second and third hold the name; the earlier entry wins.
    EXPECT_EQ(binary_from_argv0("eggfall", path_env), r / "second/eggfall");
    EXPECT_EQ(binary_from_argv0("eggfall", (r / "first").string()), fs::path());
    // An empty name joined to an entry would name the folder itself, so it must give an empty
    // path.
    EXPECT_EQ(binary_from_argv0("", path_env), fs::path());
    // A path is taken as it is, made absolute, with its links followed.
    fs::create_directory_symlink(r / "third", r / "link");
    // The empty search path shows that a name with a slash does not depend on it.
    EXPECT_EQ(binary_from_argv0((r / "link/eggfall").string(), ""), r / "third/eggfall");
}

TEST(OwnBinary, IsTheRunningProgram) {
    // The name matches no file, so the right answer cannot have come from the argument.
    const fs::path self = own_binary("not-the-name-on-any-path");
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    // Tied to the name of the test executable: renaming that means changing this line.
    EXPECT_EQ(self.filename(), "eggfall_tests");
}

}  // namespace
}  // namespace eggfall
