/*
 * Puts typed reads on top of a store's raw Read: the kind is checked first, then the range for
 * integers, and a bad value becomes a usable one plus an error line from Report. A missing key
 * gives the default silently. No corrected value is written back.
 */
#include "platform/store/KeyValueStore.h"

#include <fmt/format.h>

#include <climits>

#include "platform/core/Log.h"

namespace {
std::string Describe(const KeyValueStore::Stored& stored) {
    using Kind = KeyValueStore::Stored::Kind;
    switch (stored.kind) {
        case Kind::Integer:
            return fmt::format("the integer {}", stored.integer);
        case Kind::Text:
            if (stored.text.size() > 40) return fmt::format("a text of {} bytes", stored.text.size());
            return fmt::format("the text \"{}\"", stored.text);
        case Kind::LongText:
            // For LongText, integer holds the byte count, as the text itself was not copied.
            return fmt::format("a text of {} bytes", stored.integer);
        default:
            return stored.text;
    }
}
}  // namespace

void KeyValueStore::Report(const std::string& key, const std::string& problem, const std::string& used) {
    // The problem text is part of the entry, so a key whose out-of-range value changes from 12 to
    // 15 is reported again, while a repeated 12 is not.
    if (!reported_.insert(key + '\n' + problem).second) return;
    Log::ErrorF("Failed to read saved value '{}': {}; using {}.", key, problem, used);
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    // The full int range still matters, because stored integers have 64 bits: 3000000000 reads as
    // 2147483647.
    return GetInt(key, defaultValue, INT_MIN, INT_MAX);
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue, int min, int max) {
    const Stored stored = Read(key);
    if (stored.kind == Stored::Kind::Absent) return defaultValue;
    if (stored.kind != Stored::Kind::Integer) {
        Report(key, "it should be an integer, not " + Describe(stored), fmt::format("{}", defaultValue));
        return defaultValue;
    }
    if (stored.integer >= min && stored.integer <= max) return static_cast<int>(stored.integer);
    // In the range 0 to 10, a stored 12 gives 10 and -3 gives 0.
    const int nearest = stored.integer < min ? min : max;
    Report(key, fmt::format("{} is out of range {} to {}", stored.integer, min, max),
           fmt::format("{}", nearest));
    return nearest;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    Stored stored = Read(key);
    if (stored.kind == Stored::Kind::Absent) return defaultValue;
    if (stored.kind != Stored::Kind::Text && stored.kind != Stored::Kind::LongText) {
        Report(key, "it should be a text, not " + Describe(stored), "the default");
        return defaultValue;
    }
    if (stored.kind == Stored::Kind::LongText) {
        Report(key, fmt::format("its text of {} bytes is longer than any saved value", stored.integer),
               "the default");
        return defaultValue;
    }
    return std::move(stored.text);
}
