#pragma once
// The boards of the day: the scene's list holds a year of them, and every board keeps the layout
// rules and is won for its goal by the solver within the bound on every refill seed.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/AssetDatabase.h"
#include "tools/contentcheck/ContentChecker.h"

namespace ContentCheck {

// A year's worth: no board comes back within a year.
constexpr size_t kDailyBoards = 365;

// `panel`: the scene's board-of-the-day component (its "Boards" names the list); appends the
// findings and a section of the report.
void CheckDaily(AssetDatabase& db, const nlohmann::json* panel, const Options& options, Result& result);

}  // namespace ContentCheck
