/*
 * Turns JSON values into text and back, and words the errors of the record reader. A parse failure
 * or a field of the wrong shape returns false with its reason in `why`, which the templates in
 * Record.h pass up to FromJson. FromJson then hands that reason and the rejected text to
 * LogFailure, which skips a repeat.
 */
#include "platform/store/Record.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

std::string RecordJson::Dump(const Value& value) {
    // Invalid UTF-8 in a string is replaced rather than thrown, so saving never fails.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

bool RecordJson::Parse(std::string_view text, Value& out, std::string& why) {
    try {
        out = Value::parse(text);
        return true;
    } catch (const Value::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag.
        std::string_view message = e.what();
        // The leading '[' is required so that a "] " inside an untagged message does not cut it
        // short.
        if (auto tagEnd = message.find("] ");
            !message.empty() && message[0] == '[' && tagEnd != message.npos) {
            message.remove_prefix(tagEnd + 2);
        }
        why = message;
        return false;
    }
}

void RecordJson::LogFailure(std::string_view what, const std::string& why, std::string_view text) {
    // The last bad text of each record, by name.
    static std::map<std::string, std::string, std::less<>> said;
    // The transparent comparator lets find() take the string_view as it is. Only the latest text
    // per name is kept, so bad texts A, B, A give three lines.
    auto found = said.find(what);
    if (found != said.end() && found->second == text) return;
    said[std::string(what)] = std::string(text);
    Log::ErrorF("Failed to read record '{}': {}.", what, why);
}

// Widened directly, 0.1f would be dumped as 0.10000000149011612; its shortest text "0.1" parses to
// the double that is dumped as 0.1.
double RecordJson::WidenFloat(float value) {
    if (!std::isfinite(value)) return value;
    double wide = value;
    NumberText::ParseDouble(NumberText::ShortestFloat(value), wide);
    return wide;
}

namespace {
std::string Describe(const RecordJson::Value& json) {
    switch (json.type()) {
        case RecordJson::Value::value_t::null:
            return "null";
        case RecordJson::Value::value_t::boolean:
            return "a boolean";
        case RecordJson::Value::value_t::string:
            return "a string";
        case RecordJson::Value::value_t::array:
            return "an array";
        case RecordJson::Value::value_t::object:
            return "an object";
        case RecordJson::Value::value_t::number_float:
            return "the number " + json.dump();
        default:
            return "an integer";
    }
}

std::string Subject(const std::string& field) {
    return field.empty() ? "the text" : "field '" + field + "'";
}
}  // namespace

// The result is false in every case, so a reader can fail with one return statement.
bool RecordJson::Mismatch(const Value& json, std::string_view expected, const std::string& field,
                          std::string& why) {
    why = Subject(field) + " should be " + std::string(expected) + ", not " + Describe(json);
    return false;
}

bool RecordJson::OutOfRange(const Value& json, const std::string& field, std::string& why) {
    why = Subject(field) + " is out of range: " + json.dump();
    return false;
}
