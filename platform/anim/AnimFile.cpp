/*
 * Checked readers over parsed JSON that throw a Problem at the first fault, so callers can use
 * each result without testing it. Callers extend the path with Member and Item as they descend and
 * pass it down, which is how a message names the exact spot. The readers with a fallback use it
 * only for an absent key; a present value of the wrong type still fails.
 */
#include "platform/anim/AnimFile.h"

#include <fmt/format.h>

#include <cmath>

namespace AnimFile {

void Fail(const std::string& where, std::string why) {
    throw Problem{where, std::move(why)};
}

std::string Member(const std::string& where, const char* key) {
    // At the root the path is empty and the key stands alone, without a leading dot: "curves",
    // then "curves[1]" from Item, then "curves[1].keys".
    return where.empty() ? key : where + "." + key;
}

std::string Item(const std::string& where, size_t index) {
    return fmt::format("{}[{}]", where, index);
}

// Refusing unknown keys means a misspelt optional key is reported instead of silently leaving its
// default in force.
void ExpectObject(const Json& json, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!json.is_object()) Fail(where, fmt::format("expected an object, not {}", ContentJson::Quote(json)));
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
        Fail(where, fmt::format("unknown key '{}' (known: {})", key, list));
    }
}

// The pointer refers into the object, so it is valid only while that document lives unchanged.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& Require(const Json& object, const char* key, const std::string& where) {
    const Json* value = Find(object, key);
    if (!value) Fail(where, fmt::format("\"{}\" is missing", key));
    return *value;
}

// A missing key is reported at the enclosing object, a value of the wrong type at the member
// itself.
const Json& RequireArray(const Json& object, const char* key, const std::string& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_array())
        Fail(Member(where, key), fmt::format("expected a list, not {}", ContentJson::Quote(value)));
    return value;
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, fmt::format("expected a number, not {}", ContentJson::Quote(value)));
    const double v = value.get<double>();
    if (!std::isfinite(v)) Fail(where, "the number is not finite");
    return static_cast<float>(v);
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* value = Find(object, key);
    return value ? Number(*value, Member(where, key)) : fallback;
}

std::string Text(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, fmt::format("expected a text, not {}", ContentJson::Quote(value)));
    return value.get<std::string>();
}

bool FlagOr(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* value = Find(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Fail(Member(where, key), fmt::format("expected true or false, not {}", ContentJson::Quote(*value)));
    }
    return value->get<bool>();
}
}  // namespace AnimFile
