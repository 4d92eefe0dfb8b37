/*
 * Builds the level table in layers, each written over the one before. Levels 1..30 are copied from
 * their own rows; each run then copies ten block rows and lays its variants over them, and last
 * come the changes for single levels. Rows become records in to_record, and apply makes the later
 * edits, so a level's final values are those of the last layer that names them. The finished table
 * is kept once and handed out by reference through level_table.
 */
#include "data/level_table.hpp"

#include <optional>
#include <utility>

namespace eggfall {

namespace {

using Speeds = std::array<double, 4>;
using Quad = std::array<int, 4>;

// The tables below fill this by position, so reordering the fields would shift their numbers. It
// has no clock or target kind, which to_record supplies.
struct Row {
    int target;
    int breaks;
    Speeds speeds;
    Quad bursts;
    Quad pauses;
};

// Levels 31..510 are built from three ten-level blocks. Rather than spell out
// 480 rows, each run names a block, the variants laid over it, and a few
// levels get hand-tuned changes on top; a change touches only what it names.
struct Change {
    // An unset field leaves the record's value alone. The designated initializers below must name
    // the fields in this declaration order.
    std::optional<int> target{};
    std::optional<int> breaks{};
    std::optional<Speeds> speeds{};
    std::optional<Quad> bursts{};
    std::optional<Quad> pauses{};
    // Row has no such field, so this is the only way to give a level a clock other than
    // kLevelTime.
    std::optional<int> clock_seconds{};
};

struct RowChange {
    // Counted from 1 within the block, not a level number: row 8 of the run that starts at level
    // 61 is level 68.
    int row = 0;  // 1..10
    Change change{};
};

struct LevelChange {
    // An absolute level number, used directly as the table index without a bounds check, so it
    // must lie in 1..510. A change to record 511 would be overwritten by the final copy in
    // build_table.
    int level;
    Change change;
};

// Both the rows in a block and the levels a run covers; the start of every run is computed from
// it.
constexpr int kBlockRows = 10;
using Block = std::array<Row, kBlockRows>;

// Entry i belongs to level i + 1. No variants reach these rows, so a value here affects that one
// level.
constexpr std::array<Row, 30> kFirstLevels = {{
    {100, 10, {1.5, 2, 2.5, 3}, {4, 3, 4, 3}, {50, 40, 40, 30}},
    {150, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 5}, {40, 30, 40, 30}},
    {210, 8, {1.5, 2, 2.5, 3}, {4, 3, 2, 3}, {30, 40, 30, 40}},
    {180, 10, {1.5, 2, 2.5, 3}, {3, 2, 4, 3}, {30, 30, 30, 30}},
    {220, 10, {1.5, 2, 2.5, 3}, {2, 2, 2, 2}, {60, 50, 40, 30}},
    {200, 10, {1.5, 2, 2.5, 3}, {1, 1, 1, 1}, {30, 30, 30, 30}},
    {200, 15, {1.5, 2.5, 3, 3.5}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {150, 15, {1.5, 2, 2.5, 3}, {5, 4, 3, 2}, {30, 30, 30, 30}},
    {180, 10, {1.5, 2, 3, 4}, {4, 3, 4, 3}, {30, 30, 30, 40}},
    {120, 10, {1.5, 2, 3, 3.5}, {2, 3, 2, 3}, {40, 40, 40, 40}},
    {140, 10, {1.5, 1.5, 2, 3}, {3, 4, 5, 1}, {30, 40, 30, 20}},
    {150, 10, {3, 2, 3, 2}, {4, 2, 3, 4}, {50, 50, 60, 40}},
    {165, 10, {1.5, 2, 2.5, 3}, {2, 2, 3, 3}, {40, 40, 50, 30}},
    {150, 15, {1.5, 2, 2.5, 3}, {5, 5, 4, 5}, {30, 30, 30, 30}},
    {180, 5, {1.5, 2, 3, 4}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {200, 10, {1.5, 2, 2.5, 3}, {3, 2, 4, 3}, {40, 30, 40, 40}},
    {150, 10, {1.5, 2, 3, 3.5}, {2, 2, 2, 2}, {30, 20, 40, 30}},
    {120, 10, {1.5, 2, 3, 3.5}, {1, 1, 1, 1}, {30, 30, 30, 20}},
    {150, 10, {1.5, 2, 2.5, 3}, {2, 1, 2, 3}, {30, 30, 20, 20}},
    {150, 10, {1.5, 2, 2.5, 3}, {5, 4, 3, 2}, {40, 40, 30, 10}},
    {150, 10, {1.5, 2, 2.5, 3.5}, {4, 3, 4, 3}, {30, 30, 30, 40}},
    {150, 10, {1.5, 2, 3, 3.5}, {2, 1, 2, 1}, {10, 20, 10, 20}},
    {190, 10, {1.5, 2, 3, 4}, {2, 3, 4, 5}, {20, 20, 30, 20}},
    {130, 10, {3, 1.5, 3, 2}, {1, 2, 3, 4}, {30, 10, 10, 5}},
    {150, 10, {1.5, 2, 3, 4}, {1, 1, 1, 1}, {10, 10, 15, 20}},
    {180, 10, {1.5, 2, 3, 4}, {2, 1, 2, 3}, {30, 30, 20, 20}},
    {150, 10, {1.5, 2, 2.5, 3}, {5, 4, 3, 2}, {50, 40, 30, 10}},
    {150, 10, {1.5, 2, 3, 4}, {4, 3, 4, 3}, {10, 10, 10, 10}},
    {150, 10, {1.5, 2, 3, 3.5}, {2, 1, 2, 1}, {10, 20, 10, 10}},
    {150, 10, {1.5, 2, 2.5, 3}, {3, 4, 5, 1}, {20, 20, 30, 10}},
}};

// The rows of a block are shared by all runs that name it. A new target in row 3 here, for
// instance, reaches levels 33, 63, 93 and the third level of every other block A run, unless a
// later layer sets it again.
constexpr Block kBlockA = {{
    {140, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 3}, {50, 50, 40, 25}},
    {130, 10, {1.5, 2, 2, 2}, {2, 3, 4, 5}, {60, 50, 40, 30}},
    {135, 8, {1.5, 2, 3, 4}, {4, 3, 2, 3}, {40, 40, 30, 40}},
    {130, 10, {1.5, 2, 2.5, 2.5}, {3, 2, 4, 3}, {40, 30, 30, 30}},
    {100, 10, {1.5, 2, 3, 4}, {2, 2, 2, 2}, {40, 30, 60, 50}},
    {100, 10, {1.5, 2, 3, 4}, {1, 1, 1, 1}, {30, 30, 30, 30}},
    {100, 15, {1.5, 2, 2.5, 2.5}, {2, 1, 2, 3}, {30, 30, 30, 30}},
    {120, 15, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {40, 40, 30, 30}},
    {100, 10, {1.5, 2, 3, 4}, {4, 3, 4, 3}, {30, 30, 30, 40}},
    {120, 10, {1.5, 3, 2, 3.5}, {2, 3, 2, 3}, {40, 40, 40, 40}},
}};

constexpr Block kBlockB = {{
    {140, 10, {1.5, 1.5, 2, 4}, {3, 4, 5, 1}, {30, 40, 30, 40}},
    {150, 10, {3, 1.5, 3, 2}, {4, 2, 3, 4}, {50, 50, 60, 40}},
    {165, 10, {1.5, 2, 2.5, 3}, {2, 2, 3, 3}, {40, 40, 50, 30}},
    {150, 15, {1.5, 1.5, 2, 2}, {5, 5, 4, 5}, {30, 30, 30, 30}},
    {180, 5, {1.5, 2, 3, 4}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {200, 10, {1.5, 2, 2.5, 4}, {3, 2, 4, 3}, {40, 30, 40, 40}},
    {150, 10, {1.5, 2, 3, 4}, {2, 2, 2, 2}, {30, 20, 40, 30}},
    {120, 10, {1.5, 2, 3, 4}, {1, 1, 1, 1}, {30, 30, 30, 20}},
    {150, 10, {1.5, 2, 2.5, 2.5}, {2, 1, 2, 3}, {30, 30, 20, 20}},
    {150, 10, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {40, 40, 30, 10}},
}};

constexpr Block kBlockC = {{
    {150, 10, {1.5, 2, 3, 4}, {4, 3, 4, 3}, {30, 30, 30, 40}},
    {150, 10, {1.5, 3, 2, 3.5}, {2, 1, 2, 1}, {10, 20, 10, 20}},
    {190, 10, {1.5, 2, 3, 4}, {2, 3, 4, 5}, {20, 20, 30, 20}},
    {130, 10, {3, 1.5, 3, 2}, {1, 2, 3, 4}, {30, 10, 10, 5}},
    {150, 10, {1.5, 2, 3, 4}, {1, 1, 1, 1}, {10, 10, 15, 20}},
    {180, 10, {1.5, 2, 3, 4}, {2, 1, 2, 3}, {30, 30, 20, 20}},
    {150, 10, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {50, 40, 30, 10}},
    {150, 10, {1.5, 2, 3, 4}, {4, 3, 4, 3}, {10, 10, 10, 10}},
    {150, 10, {1.5, 3, 2, 4}, {2, 1, 2, 1}, {10, 20, 10, 10}},
    {150, 10, {1.5, 2, 2.5, 3}, {3, 4, 5, 1}, {20, 20, 30, 10}},
}};

enum class BlockId { A, B, C };

// One bit each, so that a run can combine several with |. The combination is a plain unsigned,
// which is why Run::variants is not of this type.
enum Variant : unsigned {
    kNone = 0,
    kVarA = 1u << 0,
    kVarB = 1u << 1,
    kVarC = 1u << 2,
    kVarD = 1u << 3,
    kVarE = 1u << 4,
    kVarF = 1u << 5,
};

struct VariantDef {
    Variant flag;
    BlockId block;  // the only block this variant is written for
    // Room for five changes; the unused tail has row 0 and empty changes, and row_count keeps the
    // loop away from it. It must match the entries filled in, or the last ones are ignored.
    std::array<RowChange, 5> rows;
    int row_count;
};

// The values replace those of the block row, they are not added to them. Under kVarA, row 5 of
// block A keeps its target of 100 and its speeds, and only its pauses go from 40, 30, 60, 50 to
// 30, 30, 60, 50.
constexpr std::array<VariantDef, 6> kVariants = {{
    {kVarA,
     BlockId::A,
     {{{2, {.pauses = Quad{50, 50, 40, 30}}},
       {3, {.pauses = Quad{50, 50, 30, 40}}},
       {5, {.pauses = Quad{30, 30, 60, 50}}},
       {8, {.pauses = Quad{10, 20, 30, 30}}}}},
     4},
    {kVarB,
     BlockId::A,
     {{{1, {.target = 100, .bursts = Quad{4, 3, 4, 3}, .pauses = Quad{50, 20, 20, 25}}},
       {2, {.pauses = Quad{30, 30, 40, 30}}},
       {3, {.pauses = Quad{30, 40, 30, 40}}},
       {4, {.pauses = Quad{30, 30, 30, 30}}},
       {5, {.pauses = Quad{30, 30, 60, 50}}}}},
     5},
    {kVarC,
     BlockId::B,
     {{{4, {.speeds = Speeds{1.5, 2, 2.5, 3}}},
       {9, {.speeds = Speeds{1.5, 2, 2.5, 3}}},
       {10, {.pauses = Quad{50, 40, 30, 10}}}}},
     3},
    {kVarD,
     BlockId::B,
     {{{3, {.speeds = Speeds{1, 1.5, 2, 3}, .pauses = Quad{50, 40, 50, 30}}}}},
     1},
    {kVarE,
     BlockId::B,
     {{{8, {.target = 200, .bursts = Quad{2, 5, 2, 3}, .pauses = Quad{30, 20, 30, 20}}},
       {9, {.speeds = Speeds{1.5, 2, 3, 4}, .bursts = Quad{2, 3, 4, 5}}},
       {10, {.speeds = Speeds{1.5, 2, 3, 4}}}}},
     3},
    {kVarF,
     BlockId::C,
     {{{4, {.target = 180, .speeds = Speeds{3, 4, 3, 2}}},
       {5, {.speeds = Speeds{3, 2, 3, 4}, .bursts = Quad{2, 1, 2, 1}}}}},
     2},
}};

// A run does not store its levels: its position in kRuns decides them. Inserting or removing one
// moves every later run by ten levels, and with it the blocks that kLevelChanges was written
// against.
struct Run {
    BlockId block;
    unsigned variants;
};

// Sixteen map pages of three runs each, levels 31..510 in order.
constexpr std::array<Run, 48> kRuns = {{
    {BlockId::A, kNone}, {BlockId::B, kNone},         {BlockId::C, kNone},          // 31-60
    {BlockId::A, kVarA}, {BlockId::B, kVarC},         {BlockId::C, kVarF},          // 61-90
    {BlockId::A, kVarB}, {BlockId::B, kNone},         {BlockId::C, kNone},          // 91-120
    {BlockId::A, kNone}, {BlockId::B, kVarD},         {BlockId::C, kNone},          // 121-150
    {BlockId::A, kVarA}, {BlockId::B, kVarC},         {BlockId::C, kVarF},          // 151-180
    {BlockId::B, kNone}, {BlockId::C, kNone},         {BlockId::A, kNone},          // 181-210
    {BlockId::B, kVarD}, {BlockId::C, kNone},         {BlockId::A, kVarA},          // 211-240
    {BlockId::B, kVarC}, {BlockId::C, kVarF},         {BlockId::A, kVarB},          // 241-270
    {BlockId::B, kNone}, {BlockId::C, kNone},         {BlockId::A, kNone},          // 271-300
    {BlockId::C, kNone}, {BlockId::A, kNone},         {BlockId::B, kVarD},          // 301-330
    {BlockId::C, kNone}, {BlockId::A, kNone},         {BlockId::B, kVarD | kVarE},  // 331-360
    {BlockId::B, kNone}, {BlockId::C, kNone},         {BlockId::A, kNone},          // 361-390
    {BlockId::C, kNone}, {BlockId::A, kNone},         {BlockId::B, kVarE},          // 391-420
    {BlockId::B, kNone}, {BlockId::C, kNone},         {BlockId::A, kNone},          // 421-450
    {BlockId::C, kNone}, {BlockId::A, kVarA},         {BlockId::B, kVarC},          // 451-480
    {BlockId::A, kNone}, {BlockId::B, kVarD | kVarE}, {BlockId::B, kNone},          // 481-510
}};

// Laid over the finished runs, so these win over block and variants. Level 155 is row 5 of a block
// A run with kVarA: the target goes from 100 to 200 and the variant's pauses give way to 30, 30,
// 30, 15, while speeds and bursts stay the block's. Each level appears once, so the order of
// entries does not matter.
constexpr std::array<LevelChange, 20> kLevelChanges = {{
    {32, {.speeds = Speeds{1.5, 2, 2.5, 3}, .pauses = Quad{30, 30, 30, 30}}},
    {34, {.speeds = Speeds{1.5, 2, 3, 4}, .pauses = Quad{30, 20, 20, 20}}},
    {38, {.speeds = Speeds{1.5, 2, 2.5, 3}}},
    {41, {.speeds = Speeds{1.5, 2, 2.5, 4}}},
    {43, {.speeds = Speeds{1.5, 2, 3, 4}, .pauses = Quad{30, 30, 20, 20}}},
    {44, {.speeds = Speeds{1.5, 2, 2.5, 3}}},
    {49, {.speeds = Speeds{1.5, 2, 2.5, 3}}},
    {50, {.speeds = Speeds{1.5, 2, 2.5, 3}}},
    {57, {.speeds = Speeds{1.5, 2, 2.5, 3}, .pauses = Quad{40, 40, 30, 10}}},
    {155, {.target = 200, .pauses = Quad{30, 30, 30, 15}}},
    {157, {.speeds = Speeds{1.5, 2, 3, 3.5}}},
    {175, {.speeds = Speeds{1.5, 2, 3, 4}, .pauses = Quad{10, 10, 15, 30}}},
    {181, {.target = 150, .speeds = Speeds{1.5, 2, 2.5, 3}, .pauses = Quad{20, 20, 30, 10}}},
    {261, {.clock_seconds = 60}},
    {412, {.speeds = Speeds{1.5, 2, 2.5, 3}, .pauses = Quad{50, 40, 30, 30}}},
    {413, {.speeds = Speeds{1, 1.5, 2, 3}, .bursts = Quad{2, 3, 4, 3}}},
    {415, {.breaks = 10}},
    {428, {.bursts = Quad{2, 1, 2, 1}}},
    {429, {.speeds = Speeds{1.5, 2, 3, 4}}},
    {446, {.bursts = Quad{1, 2, 3, 4}, .pauses = Quad{10, 30, 30, 30}}},
}};

// Must stay one above the size of kFirstLevels: lower, and the runs would overwrite its last rows;
// higher, and the levels between would stay all zero.
constexpr int kFirstRunLevel = 31;
// In seconds, for every level but 261, which kLevelChanges sets to 60.
constexpr int kLevelTime = 120;

// Returns a reference to the constant block, so nothing is copied until to_record reads a row.
const Block& block_rows(BlockId id) {
    switch (id) {
        case BlockId::A:
            return kBlockA;
        case BlockId::B:
            return kBlockB;
        case BlockId::C:
            return kBlockC;
    }
    // Reached only by a value without a case. A new block needs its own case above, or its runs
    // would quietly use block A.
    return kBlockA;
}

LevelRecord to_record(const Row& row) {
    return LevelRecord{1,          0,          row.target, row.breaks,
                       kLevelTime, row.speeds, row.bursts, row.pauses};
}

// Each test asks whether a value was given, not whether it is nonzero, so a change to 0 would take
// effect. The wave arrays are replaced whole: altering one wave means listing all four.
void apply(LevelRecord& rec, const Change& c) {
    if (c.target) rec.target_eggs = *c.target;
    if (c.breaks) rec.break_allowance = *c.breaks;
    if (c.speeds) rec.wave_speeds = *c.speeds;
    if (c.bursts) rec.wave_bursts = *c.bursts;
    if (c.pauses) rec.wave_pauses = *c.pauses;
    if (c.clock_seconds) rec.clock_seconds = *c.clock_seconds;
}

std::array<LevelRecord, kLevelRecords + 1> build_table() {
    // The braces zero every record, which is what leaves the unused record 0 empty.
    std::array<LevelRecord, kLevelRecords + 1> table{};

    for (int i = 0; i < static_cast<int>(kFirstLevels.size()); ++i) {
        table[i + 1] = to_record(kFirstLevels[i]);
    }

    for (int run = 0; run < static_cast<int>(kRuns.size()); ++run) {
        const Run& r = kRuns[run];
        // Run 0 starts at level 31 and run 47 at 31 + 470 = 501, so the 48 runs end exactly at
        // level 510.
        const int start = kFirstRunLevel + run * kBlockRows;
        const Block& rows = block_rows(r.block);
        for (int i = 0; i < kBlockRows; ++i) {
            table[start + i] = to_record(rows[i]);
        }
        // Variants in a-to-f order; those combined on one run (d and e) touch
        // different rows, so the order does not change the result.
        for (const VariantDef& v : kVariants) {
            // A variant set on a run of another block is skipped without notice, since its row
            // numbers only make sense for its own block.
            if ((r.variants & v.flag) == 0 || v.block != r.block) continue;
            for (int k = 0; k < v.row_count; ++k) {
                // The -1 turns the row number into an offset: row 1 is the run's first level.
                apply(table[start + v.rows[k].row - 1], v.rows[k].change);
            }
        }
    }

    // Has to follow the loop over the runs, whose to_record calls replace whole records and would
    // wipe these changes out.
    for (const LevelChange& lc : kLevelChanges) {
        apply(table[lc.level], lc.change);
    }

    // The last record is never played; it mirrors the last playable level.
    table[kLevelRecords] = table[kLevelRecords - 1];
    return table;
}

}  // namespace

const std::array<LevelRecord, kLevelRecords + 1>& level_table() {
    // The language guarantees a single initialization even if several threads make the first call
    // together. The reference stays valid until the program's static objects are destroyed.
    static const std::array<LevelRecord, kLevelRecords + 1> table = build_table();
    return table;
}

}  // namespace eggfall
