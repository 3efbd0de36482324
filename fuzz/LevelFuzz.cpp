// Puzzle layouts: the first byte picks the candy or the merge board; the rest is the layout file.
// A layout loads clamped to a playable board or fails with one line, never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "candy/M3LevelData.h"
#include "fuzz/ContentFuzzWorld.h"
#include "merge/MergeLevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ContentFuzzWorld fuzz;
    if (size < 1) return 0;
    const bool candy = data[0] % 2 == 0;
    fuzz.Put(candy ? "levels/candy/fuzz" : "levels/merge/fuzz", ".json", data + 1, size - 1);
    if (candy) {
        if (auto level = fuzz.db().Load<Match3Editor::M3LevelData>("levels/candy/fuzz")) {
            if (level->ROW < 1 || level->COL < 1 || level->ROW > Match3Editor::M3LevelData::kMaxCells ||
                level->COL > Match3Editor::M3LevelData::kMaxCells)
                __builtin_trap();
        }
    } else if (auto level = fuzz.db().Load<MergeEditor::MergeLevelData>("levels/merge/fuzz")) {
        if (level->ROW < 1 || level->COL < 1 || level->ROW > MergeEditor::MergeLevelData::kMaxCells ||
            level->COL > MergeEditor::MergeLevelData::kMaxCells)
            __builtin_trap();
    }
    return 0;
}
