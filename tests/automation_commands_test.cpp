// The headless commands are told from one table: the command contract lists exactly its
// commands with what each takes, --help lists them, and a line a command cannot take is
// refused with what it takes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::TempDir;

// The first cell of every row of the command table in docs/automation.md, with the table's
// escaped bars read back as bars.
std::vector<std::string> documented_commands() {
    std::ifstream doc(EGGFALL_SOURCE_DIR "/docs/automation.md");
    EXPECT_TRUE(doc) << "docs/automation.md is missing";
    std::vector<std::string> out;
    std::string line;
    bool in_table = false;
    while (std::getline(doc, line)) {
        if (line.rfind("| command | effect |", 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table || line.rfind("|---", 0) == 0) continue;
        if (line.rfind("| `", 0) != 0) break;
        const size_t end = line.find("` |");
        std::string cell = line.substr(3, end - 3);
        for (size_t at; (at = cell.find("\\|")) != std::string::npos;) cell.replace(at, 2, "|");
        out.push_back(cell);
    }
    return out;
}

TEST(AutomationCommands, TheContractListsEveryCommandWithWhatItTakes) {
    EXPECT_EQ(documented_commands(), script_command_synopses());
}

TEST(AutomationCommands, HelpListsEveryCommand) {
    const auto r = testing::run_eggfall("--help", "");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const std::string& synopsis : script_command_synopses())
        EXPECT_NE(r.out.find("  " + synopsis + "  "), std::string::npos) << synopsis;
}

// Runs `script` headless in this process; returns what it said on standard error.
std::string refusal(const std::string& script, int& exit_code) {
    TempDir dir;
    AppOptions o;
    o.headless = true;
    o.seed = 7;
    o.save_dir = dir.path();
    std::istringstream in(script);
    std::ostringstream out, err;
    exit_code = run_headless(o, in, out, err);
    return err.str();
}

// Each command given a line it cannot take says what it takes, from the same table.
TEST(AutomationCommands, ALineACommandCannotTakeIsRefusedWithWhatItTakes) {
    for (const std::string& synopsis : script_command_synopses()) {
        const std::string name = synopsis.substr(0, synopsis.find(' '));
        if (name == "quit") continue;  // quit stops whatever follows it
        SCOPED_TRACE(synopsis);
        const bool takes_nothing = name == synopsis;
        int code = 0;
        const std::string err = refusal(takes_nothing ? name + " extra\n" : name + "\n", code);
        EXPECT_EQ(code, 2);
        const std::string takes = takes_nothing ? "nothing" : synopsis.substr(name.size() + 1);
        EXPECT_NE(err.find("line 1: " + name + " takes " + takes), std::string::npos) << err;
    }
}

TEST(AutomationCommands, AnUnknownCommandIsToldTheCommands) {
    int code = 0;
    const std::string err = refusal("frames 1\njump 3\n", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("line 2: unknown command jump; the commands are frames, press"),
              std::string::npos)
        << err;
}

}  // namespace
}  // namespace eggfall
