#pragma once
// A calendar day stored as text ("YYYY-MM-DD") by the daily gift and the board of the day.
#include <cstdint>
#include <optional>
#include <string_view>

// The day under `key`, or none when nothing is stored. A damaged value, or a date outside the
// believable years, reads as none with one line naming the key and saying `then` (what follows).
std::optional<int64_t> ReadStoredDay(const char* key, std::string_view then);
