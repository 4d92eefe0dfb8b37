// The player's files: whole-file replacement that round-trips, refuses anything but a plain
// name, and leaves no temporary file behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/headless/file_storage.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

class CoreFileStorage : public ::testing::Test {
protected:
    // Each test has a folder of its own: the tests may run side by side.
    CoreFileStorage()
        : root(fs::temp_directory_path() /
               ("eggfall_core_file_storage_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          folder(root / "saves") {
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::create_directories(root);
    }
    ~CoreFileStorage() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::vector<std::string> files_under_root() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root;
    fs::path folder;
};

TEST_F(CoreFileStorage, WriteThenReadRoundTripsAndReplacesTheWholeFile) {
    FileStorage s(folder.string());
    const std::string content = std::string("[game]\nlevelpro=\"12\"\n") + '\0' + "\xff tail\r\n";
    EXPECT_FALSE(s.exists("Save.sav"));
    EXPECT_FALSE(s.read("Save.sav").has_value());
    ASSERT_TRUE(s.write_atomic("Save.sav", content));
    EXPECT_TRUE(s.exists("Save.sav"));
    ASSERT_TRUE(s.read("Save.sav").has_value());
    EXPECT_EQ(*s.read("Save.sav"), content);

    ASSERT_TRUE(s.write_atomic("Save.sav", "short"));
    EXPECT_EQ(*s.read("Save.sav"), "short") << "nothing of the longer old content stays";
    ASSERT_TRUE(s.write_atomic("Save.sav", ""));
    EXPECT_EQ(*s.read("Save.sav"), "");

    EXPECT_EQ(files_under_root(),
              (std::vector<std::string>{"saves/.eggfall.lock", "saves/Save.sav"}))
        << "no temporary file is left behind";
    EXPECT_TRUE(s.remove("Save.sav"));
    EXPECT_FALSE(s.exists("Save.sav"));
    EXPECT_FALSE(s.remove("Save.sav"));
}

TEST_F(CoreFileStorage, RefusesNamesThatAreNotPlainFileNames) {
    FileStorage s(folder.string());
    fs::create_directories(folder / "sub");
    for (const std::string& name : std::vector<std::string>{
             "../escape.sav", "..", ".", "", "sub/inner.sav", "sub\\inner.sav", "/tmp/abs.sav",
             "../saves/Save.sav", std::string("nul\0byte", 8)}) {
        SCOPED_TRACE(::testing::PrintToString(name));
        EXPECT_FALSE(s.write_atomic(name, "x"));
        EXPECT_FALSE(s.read(name).has_value());
        EXPECT_FALSE(s.exists(name));
        EXPECT_FALSE(s.remove(name));
    }
    EXPECT_EQ(files_under_root(), std::vector<std::string>{"saves/.eggfall.lock"});
    // A name that merely starts with dots is still a plain name.
    EXPECT_TRUE(s.write_atomic("..hidden", "ok"));
    EXPECT_EQ(*s.read("..hidden"), "ok");
}

// A failure names what failed, the file and the reason; anything under the save's name
// counts as there, so that nobody takes a save that cannot be read for a missing one.
TEST_F(CoreFileStorage, FailuresSayWhatFailedWhereAndWhy) {
    FileStorage s(folder.string());
    EXPECT_EQ(s.problem(), "");
    EXPECT_EQ(s.last_error(), "");
    const std::string save = (folder / "Save.sav").string();
    EXPECT_FALSE(s.read("Save.sav"));
    EXPECT_EQ(s.last_error(), "reading " + save + " failed: no such file or directory");

    fs::create_directories(folder / "Save.sav" / "inside");
    EXPECT_TRUE(s.exists("Save.sav"));
    EXPECT_FALSE(s.read("Save.sav"));
    EXPECT_EQ(s.last_error(), "reading " + save + " failed: is a directory");
    EXPECT_FALSE(s.write_atomic("Save.sav", "x"));
    EXPECT_NE(s.last_error().find("writing " + save + " failed: "), std::string::npos)
        << s.last_error();
    EXPECT_TRUE(fs::is_directory(folder / "Save.sav" / "inside")) << "nothing of it was removed";

    // A folder that is a file: said by problem(), and by each write.
    const fs::path file_folder = root / "not_a_folder";
    { std::ofstream(file_folder) << "x"; }
    FileStorage f(file_folder.string());
    EXPECT_EQ(f.problem(), "the save folder " + file_folder.string() + " is not a folder");
    EXPECT_FALSE(f.write_atomic("Save.sav", "x"));
    EXPECT_EQ(f.last_error(),
              "writing " + (file_folder / "Save.sav").string() + " failed: not a directory");
}

}  // namespace
}  // namespace eggfall
