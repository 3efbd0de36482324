// Content files: the first byte picks a scene, an object template or a day's data record; the rest
// is the file. Loading gives the content or one failure line, never a crash.
#include <cstddef>
#include <cstdint>

#include "core/LevelData.h"
#include "fuzz/ContentFuzzWorld.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ContentFuzzWorld fuzz;
    if (size < 1) return 0;
    const int kind = data[0] % 3;
    ++data;
    --size;
    std::string message;
    switch (kind) {
        case 0:
            fuzz.Put("scenes/fuzz", ".json", data, size);
            SceneFile::Check(fuzz.world(), "fuzz", message);
            break;
        case 1:
            fuzz.Put("templates/fuzz", ".json", data, size);
            fuzz.db().Load<Prefab>("templates/fuzz");
            break;
        default:
            fuzz.Put("data/days/fuzz", ".json", data, size);
            if (auto day = fuzz.db().Load<LevelData>("data/days/fuzz")) {
                day->GetItemTypeDatas();
                day->IsLevelCompleted();
            }
            break;
    }
    return 0;
}
