#pragma once
// Reading the animation files (controllers and clips) with the place of every problem:
// "layers[0].states[2].speed: expected a number, not "fast"". Used by the loaders of this folder only.
#include <initializer_list>
#include <string>

#include "platform/content/ContentJson.h"

namespace AnimFile {
// Thrown by the readers below; the loader turns it into its one failure sentence.
struct Problem {
    std::string where;  // "curves[1].keys[0].time", empty for the whole file
    std::string why;
    std::string Describe() const { return where.empty() ? why : where + ": " + why; }
};

[[noreturn]] void Fail(const std::string& where, std::string why);
std::string Member(const std::string& where, const char* key);
std::string Item(const std::string& where, size_t index);

// Fails when `json` is no object or holds a key outside `allowed`.
void ExpectObject(const Json& json, const std::string& where, std::initializer_list<const char*> allowed);
// The member, or nullptr when it is absent.
const Json* Find(const Json& object, const char* key);
const Json& Require(const Json& object, const char* key, const std::string& where);
const Json& RequireArray(const Json& object, const char* key, const std::string& where);

float Number(const Json& value, const std::string& where);
float NumberOr(const Json& object, const char* key, float fallback, const std::string& where);
std::string Text(const Json& value, const std::string& where);
bool FlagOr(const Json& object, const char* key, bool fallback, const std::string& where);
}  // namespace AnimFile
