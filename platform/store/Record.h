#pragma once
// Plain records to compact JSON and back: fields by name in declaration order, enumerations as
// numbers, vectors as arrays, nested records as objects. Reading is strict about types so that a
// stored text of the wrong shape is noticed; the caller then gets the default record and one
// error line, never an exception.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/store/RecordFields.h"

class RecordJson {
public:
    using Value = nlohmann::ordered_json;

    template <class T>
    static Value Write(const T& value);
    // On false, `why` names the field and what was wrong with it; `out` may be partly written.
    template <class T>
    static bool Read(const Value& json, T& out, std::string& why, const std::string& field = "");

    static std::string Dump(const Value& value);
    static bool Parse(std::string_view text, Value& out, std::string& why);
    // Said once for the same bad text of the same record: a record read on every visit is named once.
    static void LogFailure(std::string_view what, const std::string& why, std::string_view text);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class>
    static constexpr bool kUnsupported = false;

    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    static double WidenFloat(float value);
    static bool Mismatch(const Value& json, std::string_view expected, const std::string& field,
                         std::string& why);
    static bool OutOfRange(const Value& json, const std::string& field, std::string& why);
    template <class T>
    static bool ReadInteger(const Value& json, T& out, std::string& why, const std::string& field);
};

template <class T>
RecordJson::Value RecordJson::Write(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(WidenFloat(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& item : value) array.push_back(Write(item));
        return array;
    } else if constexpr (IsRecord<T>) {
        Value object = Value::object();
        std::apply([&](const auto&... f) { ((object[std::string(f.name)] = Write(value.*f.member)), ...); },
                   MakeoverRecordFields(static_cast<const T*>(nullptr)));
        return object;
    } else {
        static_assert(kUnsupported<T>,
                      "record fields are numbers, bools, strings, enums, vectors and records");
    }
}

template <class T>
bool RecordJson::Read(const Value& json, T& out, std::string& why, const std::string& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return Mismatch(json, "a boolean", field, why);
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, why, field)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, why, field);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return Mismatch(json, "a number", field, why);
        double value = json.get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return OutOfRange(json, field, why);
        out = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return Mismatch(json, "a string", field, why);
        out = json.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return Mismatch(json, "an array", field, why);
        T items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            if (!Read(json[i], item, why, field + "[" + std::to_string(i) + "]")) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsRecord<T>) {
        if (!json.is_object()) return Mismatch(json, "an object", field, why);
        // A missing field keeps the value it has; unknown fields are ignored.
        auto readOne = [&](const auto& f) {
            auto it = json.find(std::string(f.name));
            if (it == json.end()) return true;
            return Read(*it, out.*f.member, why,
                        field.empty() ? std::string(f.name) : field + "." + std::string(f.name));
        };
        return std::apply([&](const auto&... f) { return (readOne(f) && ...); },
                          MakeoverRecordFields(static_cast<const T*>(nullptr)));
    } else {
        static_assert(kUnsupported<T>,
                      "record fields are numbers, bools, strings, enums, vectors and records");
    }
    return true;
}

template <class T>
bool RecordJson::ReadInteger(const Value& json, T& out, std::string& why, const std::string& field) {
    if (!json.is_number_integer()) return Mismatch(json, "an integer", field, why);
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value)) return OutOfRange(json, field, why);
        out = static_cast<T>(value);
    } else {
        auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value)) return OutOfRange(json, field, why);
        out = static_cast<T>(value);
    }
    return true;
}

// Compact JSON of a record, e.g. {"face":1,"hair":-1}.
template <IsRecord T>
std::string ToJson(const T& record) {
    return RecordJson::Dump(RecordJson::Write(record));
}

// Reads a record; `what` names it in the error line. On failure `out` is the default record.
template <IsRecord T>
bool FromJson(std::string_view text, T& out, std::string_view what) {
    T parsed{};
    RecordJson::Value json;
    std::string why;
    if (RecordJson::Parse(text, json, why) && RecordJson::Read(json, parsed, why)) {
        out = std::move(parsed);
        return true;
    }
    out = T{};
    RecordJson::LogFailure(what, why, text);
    return false;
}

template <IsRecord T>
T RecordFromJson(std::string_view text, std::string_view what) {
    T record{};
    FromJson(text, record, what);
    return record;
}
