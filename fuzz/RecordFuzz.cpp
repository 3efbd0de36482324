// Saved records as a damaged or edited store hands them over: any bytes read as the avatar, the
// room or the merge grid give the record or the default, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "merge/GridData.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayerItemData::FromJson(text);
    RoomItemData::FromJson(text);
    MergeGame::GridData grid;
    MergeGame::GridData::FromJson(text, grid, "fuzz");
    return 0;
}
