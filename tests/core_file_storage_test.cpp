// The player's files: whole-file replacement that round-trips, refuses anything but a plain
// name, and leaves no temporary file behind; odd files under a name; writes through links;
// one storage per folder; the writer's own temporary files; writes off the caller's thread.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/file_storage.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void spit(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Opens and closes a gate between two threads: one waits at it until the other opens it.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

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
        // Files and links, each under its own name (a link is not followed).
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_symlink() || e.is_regular_file())
                out.push_back(e.path().lexically_relative(root).string());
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

// Whatever is under the name is looked at before it is opened: a pipe (which would wait for a
// writer forever) or a device is refused at once, saying what it is; a link is read through.
TEST_F(CoreFileStorage, OddThingsUnderTheNameAreRefusedOrReadThrough) {
    fs::create_directories(folder);
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path save = folder / "Save.sav";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::optional<std::string> content;
        std::string error;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, std::nullopt,
         "reading " + save.string() + " failed: it is a pipe (FIFO), not a file"},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", save); }, std::nullopt,
         "reading " + save.string() + " failed: it is a device, not a file"},
        {"a link to a pipe",
         [&] {
             ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0644), 0);
             fs::create_symlink(elsewhere / "pipe", save);
         },
         std::nullopt, "reading " + save.string() + " failed: it is a pipe (FIFO), not a file"},
        {"a link to nothing", [&] { fs::create_symlink(elsewhere / "gone.sav", save); },
         std::nullopt, "reading " + save.string() + " failed: no such file or directory"},
        {"a link to a file in another folder",
         [&] {
             spit(elsewhere / "real.sav", "[main]\ncoins=3\n");
             fs::create_symlink(elsewhere / "real.sav", save);
         },
         std::string("[main]\ncoins=3\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(save, ec);
        fs::remove(elsewhere / "pipe", ec);
        c.make();
        FileStorage s(folder.string());
        EXPECT_TRUE(s.exists("Save.sav")) << "anything under the name counts as there";
        EXPECT_EQ(s.read("Save.sav"), c.content);
        EXPECT_EQ(s.last_error(), c.error);
    }
}

// Of a file far larger than any save only the first part is read: neither the time nor the
// memory of reading it all. The file is sparse, so it costs no disk.
TEST_F(CoreFileStorage, AHugeFileIsReadOnlyUpToTheLimit) {
    FileStorage s(folder.string());
    const std::string head = "[main]\ncoins=5\nCurrentLevel=40\n";
    const std::uint64_t gigabyte = 1ull << 30;
    spit(folder / "Save.sav", head);
    ASSERT_EQ(::truncate((folder / "Save.sav").c_str(), static_cast<off_t>(gigabyte)), 0);
    const std::optional<std::string> text = s.read("Save.sav");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), FileStorage::kReadLimit);
    EXPECT_EQ(text->substr(0, head.size()), head);
    EXPECT_EQ(s.bytes_read(), FileStorage::kReadLimit);
    EXPECT_EQ(s.last_read_full_size(), gigabyte);
    // A file within the limit is read whole, and says so.
    spit(folder / "small.ini", head);
    EXPECT_EQ(s.read("small.ini"), head);
    EXPECT_EQ(s.last_read_full_size(), 0u);
    EXPECT_EQ(s.bytes_read(), FileStorage::kReadLimit + head.size());
}

// A save that is a link (kept in a synced folder, say) is replaced where the link points, and
// the link stays; what a link points to is replaced only if it is a file.
TEST_F(CoreFileStorage, AWriteGoesThroughALinkAndTheLinkStays) {
    FileStorage s(folder.string());
    const fs::path synced = root / "synced";
    fs::create_directories(synced);
    const fs::path save = folder / "Save.sav";
    struct Case {
        const char* name;
        fs::path link_to;  // as the link holds it
        fs::path target;   // the file it names
    };
    const Case cases[] = {
        {"absolute", synced / "real.sav", synced / "real.sav"},
        {"relative", fs::path("..") / "synced" / "other.sav", synced / "other.sav"},
        {"to a file not there yet", synced / "new.sav", synced / "new.sav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(save, ec);
        if (std::string(c.name) != "to a file not there yet") spit(c.target, "old");
        fs::create_symlink(c.link_to, save);
        ASSERT_TRUE(s.write_atomic("Save.sav", "new")) << s.last_error();
        EXPECT_TRUE(fs::is_symlink(save));
        EXPECT_EQ(fs::read_symlink(save), c.link_to);
        EXPECT_EQ(slurp(c.target), "new");
        // Handed over to the writer's thread, the same.
        ASSERT_TRUE(s.write_soon("Save.sav", "newer", nullptr));
        s.flush();
        EXPECT_TRUE(fs::is_symlink(save));
        EXPECT_EQ(slurp(c.target), "newer");
    }
    EXPECT_EQ(files_under_root(),
              (std::vector<std::string>{"saves/.eggfall.lock", "saves/Save.sav", "synced/new.sav",
                                        "synced/other.sav", "synced/real.sav"}))
        << "no temporary file is left in either folder";

    // Never a pipe (or a device) in place of a file, and a link into a folder that is not there
    // says so.
    std::error_code ec;
    fs::remove(save, ec);
    ASSERT_EQ(::mkfifo((synced / "pipe").c_str(), 0644), 0);
    fs::create_symlink(synced / "pipe", save);
    EXPECT_FALSE(s.write_atomic("Save.sav", "x"));
    EXPECT_EQ(s.last_error(), "writing " + save.string() + " (a link to " +
                                  (synced / "pipe").string() +
                                  ") failed: is a pipe (FIFO), not a file");
    EXPECT_TRUE(fs::is_fifo(synced / "pipe"));
    fs::remove(save);
    fs::create_symlink(root / "unmounted" / "Save.sav", save);
    EXPECT_FALSE(s.write_atomic("Save.sav", "x"));
    EXPECT_EQ(s.last_error(), "writing " + save.string() + " (a link to " +
                                  (root / "unmounted" / "Save.sav").string() +
                                  ") failed: no such file or directory");
    EXPECT_TRUE(fs::is_symlink(save));
}

// One storage at a time owns a folder: another one, in this process or another, reads but
// never writes, and says why. The folder is free again once its owner has gone.
TEST_F(CoreFileStorage, OneStorageOwnsAFolderAtATime) {
    auto first = std::make_unique<FileStorage>(folder.string());
    EXPECT_EQ(first->folder_lock(), FolderLock::State::owned);
    ASSERT_TRUE(first->write_atomic("Save.sav", "first"));
    {
        FileStorage second(folder.string());
        EXPECT_EQ(second.folder_lock(), FolderLock::State::taken);
        EXPECT_EQ(second.problem(),
                  "the save folder " + folder.string() + " is in use by another Eggfall game");
        EXPECT_NE(second.taken_message().find("already running with this save folder (" +
                                              folder.string() + ")"),
                  std::string::npos)
            << second.taken_message();
        EXPECT_EQ(second.read("Save.sav"), "first");
        EXPECT_FALSE(second.write_atomic("Save.sav", "second"));
        EXPECT_EQ(second.last_error(), "writing " + (folder / "Save.sav").string() +
                                           " refused: another Eggfall game is using the folder");
        ASSERT_TRUE(second.write_soon("Save.sav", "second", nullptr));
        second.flush();
        std::string name, why;
        ASSERT_TRUE(second.take_failure(name, why));
        EXPECT_EQ(name, "Save.sav");
        EXPECT_EQ(why, second.last_error());
        EXPECT_FALSE(second.take_failure(name, why)) << "each failure comes out once";
        // Another folder is another game's to own.
        FileStorage other((root / "other").string());
        EXPECT_EQ(other.folder_lock(), FolderLock::State::owned);
    }
    EXPECT_EQ(slurp(folder / "Save.sav"), "first");
    ASSERT_TRUE(first->write_atomic("Save.sav", "first again"));
    first.reset();
    FileStorage third(folder.string());
    EXPECT_EQ(third.folder_lock(), FolderLock::State::owned);
    EXPECT_TRUE(third.write_atomic("Save.sav", "third"));
}

// Two writers of one file each write through a temporary file of their own, created
// exclusively: neither can truncate or rename what the other is about to make the file.
TEST_F(CoreFileStorage, AWriterNeverOpensAnotherWritersTemporaryFile) {
    fs::create_directories(folder);
    const std::string save = (folder / "Save.sav").string();
    Gate first_at_rename, go_on;
    const StepHook hold = [&](const std::string&, WriteStep step) {
        if (step == WriteStep::rename) {
            first_at_rename.open();
            go_on.wait();
        }
        return true;
    };
    ReplaceResult first;
    std::thread t([&] { first = replace_file(save, "[main]\ncoins=1\n", &hold); });
    first_at_rename.wait();
    // The second writer comes and goes while the first one holds its written temporary file.
    const ReplaceResult second = replace_file(save, "[main]\ncoins=2\n", nullptr);
    EXPECT_EQ(second.error, 0);
    EXPECT_EQ(slurp(save), "[main]\ncoins=2\n");
    go_on.open();
    t.join();
    EXPECT_EQ(first.error, 0) << error_reason(first.error);
    EXPECT_EQ(slurp(save), "[main]\ncoins=1\n") << "the first writer's file, whole";
    EXPECT_EQ(files_under_root(), std::vector<std::string>{"saves/Save.sav"});
}

// A kill mid-write leaves its temporary file behind; the next game that owns the folder
// clears such files away and nothing else, whatever looks like them.
TEST_F(CoreFileStorage, TemporaryFilesAKillLeftAreClearedByTheNextOwner) {
    {
        FileStorage s(folder.string());
        s.set_step_hook(
            [](const std::string&, WriteStep step) { return step != WriteStep::rename; });
        EXPECT_FALSE(s.write_atomic("Save.sav", "lost"));
        EXPECT_EQ(s.last_error(),
                  "writing " + (folder / "Save.sav").string() + " stopped before its step rename");
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename());
    ASSERT_EQ(left.size(), 2u) << ::testing::PrintToString(left);
    EXPECT_TRUE(is_temp_name(left[0] == ".eggfall.lock" ? left[1] : left[0]));
    // What a player or an older game left beside the save is theirs.
    spit(folder / "Save.sav.tmp", "old style");
    spit(folder / ".notes.1-2.txt", "mine");
    fs::create_directory(folder / ".kept.1-2.tmp");
    spit(root / "target", "linked");
    fs::create_symlink(root / "target", folder / ".link.3-4.tmp");
    FileStorage next(folder.string());
    EXPECT_EQ(files_under_root(),
              (std::vector<std::string>{"saves/.eggfall.lock", "saves/.link.3-4.tmp",
                                        "saves/.notes.1-2.txt", "saves/Save.sav.tmp", "target"}));
    EXPECT_TRUE(fs::is_directory(folder / ".kept.1-2.tmp"));
    EXPECT_EQ(slurp(root / "target"), "linked");
}

// Files handed over are written on the storage's own thread, in order; what is handed over
// again while it waits is written once, newest first; a copy follows a file written whole; a
// read sees what was handed over.
TEST_F(CoreFileStorage, HandedOverFilesAreWrittenInOrderAndABurstOnce) {
    FileStorage s(folder.string());
    const std::string copy = "Save.sav.last-good";
    Gate writer_started, go_on;
    bool held = false;
    std::vector<std::string> written;  // by the writer's thread only, before flush returns
    s.set_step_hook([&](const std::string& file, WriteStep step) {
        if (step == WriteStep::create_temp) {
            written.push_back(fs::path(file).filename());
            if (!held) {
                held = true;
                writer_started.open();
                go_on.wait();
            }
        }
        return true;
    });
    ASSERT_TRUE(s.write_soon("Save.sav", "v1", &copy));
    writer_started.wait();
    // While v1 is being written, a burst.
    ASSERT_TRUE(s.write_soon("Other.ini", "o1", nullptr));
    ASSERT_TRUE(s.write_soon("Save.sav", "v2", &copy));
    ASSERT_TRUE(s.write_soon("Save.sav", "v3", &copy));
    go_on.open();
    EXPECT_EQ(s.read("Save.sav"), "v3");
    EXPECT_EQ(written, (std::vector<std::string>{"Save.sav", copy, "Other.ini", "Save.sav", copy}));
    EXPECT_EQ(slurp(folder / copy), "v3");
    EXPECT_EQ(slurp(folder / "Other.ini"), "o1");
    EXPECT_EQ(s.files_written(), 5u);

    // The copy is written only from a file that went through; a failure of either is told.
    std::string name, why;
    EXPECT_FALSE(s.take_failure(name, why));
    fs::remove(folder / copy);
    fs::create_directories(folder / copy / "inside");
    ASSERT_TRUE(s.write_soon("Save.sav", "v4", &copy));
    s.flush();
    ASSERT_TRUE(s.take_failure(name, why));
    EXPECT_EQ(name, copy);
    EXPECT_EQ(why, "writing " + (folder / copy).string() + " failed: is a directory");
    EXPECT_EQ(slurp(folder / "Save.sav"), "v4");
    s.set_step_hook([](const std::string& file, WriteStep step) {
        return !(step == WriteStep::sync && fs::path(file).filename() == "Save.sav");
    });
    fs::remove_all(folder / copy);
    ASSERT_TRUE(s.write_soon("Save.sav", "v5", &copy));
    s.flush();
    ASSERT_TRUE(s.take_failure(name, why));
    EXPECT_EQ(name, "Save.sav");
    EXPECT_EQ(slurp(folder / "Save.sav"), "v4");
    EXPECT_FALSE(fs::exists(folder / copy)) << "no copy of a save that did not go through";
}

}  // namespace
}  // namespace eggfall
