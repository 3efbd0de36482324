/*
 * Converts the saved board to JSON text and back through the shared record functions, using the
 * two fields listed in the macro.
 */
#include "merge/GridData.h"

#include "platform/store/Record.h"

namespace MergeGame {

MAKEOVER_JSON_RECORD(GridData, allItems, level)

std::string GridData::ToJson() const {
    return ::ToJson(*this);
}

bool GridData::FromJson(std::string_view text, GridData& out, std::string_view what) {
    return ::FromJson(text, out, what);
}

}  // namespace MergeGame
