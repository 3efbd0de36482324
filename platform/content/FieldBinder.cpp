/*
 * Writes JSON values into C++ fields through their registered type descriptions. BindFields
 * matches keys to fields and BindValue switches on the field's kind, recursing for lists and
 * records, while a ContentError travels along and grows into the path of the current field. Any
 * problem is thrown as a ContentError, so binding stops at the first one and leaves earlier fields
 * written. Assets are loaded on the spot through the database, but object references are queued in
 * m_pending for the caller to resolve later.
 */
#include "platform/content/FieldBinder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace {
// Throws a copy of `where` with the reason filled in. As it never returns, code after a failed
// check can rely on the check having passed.
[[noreturn]] void Fail(const ContentError& where, std::string why) {
    throw where.Because(std::move(why));
}

[[noreturn]] void Expected(const ContentError& where, std::string_view what, const Json& got) {
    Fail(where, fmt::format("expected {}, got {}", what, ContentJson::Quote(got)));
}

// The range of the C++ integer type behind an Int field.
template <class... T>
bool RangeOf(std::type_index type, long long& lo, long long& hi) {
    // The tag argument carries just a type. The fold below tries the types from left to right and
    // stops at the first match; without a match `lo` and `hi` stay as they were.
    auto one = [&](auto tag) {
        using I = decltype(tag);
        if (type != typeid(I)) return false;
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): the type's own minimum, not a character.
        lo = static_cast<long long>(std::numeric_limits<I>::min());
        // setInt takes a long long, so nothing above its maximum can be stored anyway.
        unsigned long long max = static_cast<unsigned long long>(std::numeric_limits<I>::max());
        // For a 64-bit unsigned type, 18446744073709551615 is cut to 9223372036854775807; for
        // unsigned char, 255 passes unchanged.
        hi = static_cast<long long>(std::min<unsigned long long>(max, std::numeric_limits<long long>::max()));
        return true;
    };
    return (one(T{}) || ...);
}

// Types of equal size, such as long and long long, are still distinct to typeid, so both must be
// listed. For an unlisted type the caller's defaults remain.
bool IntRange(std::type_index type, long long& lo, long long& hi) {
    return RangeOf<char, signed char, unsigned char, short, unsigned short, int, unsigned, long,
                   unsigned long, long long, unsigned long long, char8_t, char16_t, char32_t, wchar_t>(
        type, lo, hi);
}

template <int N>
glm::vec<N, float> ReadFloats(const Json& json, const ContentError& where, std::string_view what) {
    if (!json.is_array() || json.size() != N) Expected(where, what, json);
    glm::vec<N, float> v{};
    for (int i = 0; i < N; ++i) {
        // The size is checked as a double first, because a value such as 1e39 does not fit a
        // float.
        if (!json[i].is_number() || std::abs(json[i].get<double>()) > std::numeric_limits<float>::max()) {
            Expected(where, what, json);
        }
        v[i] = json[i].get<float>();
    }
    return v;
}

std::string NamesOf(const EnumInfo& info) {
    std::string names;
    for (const auto& [name, value] : info.values) names += (names.empty() ? "" : ", ") + name;
    return names;
}
}  // namespace

// The JSON drives the loop: fields it does not mention keep the value they had, and an unknown key
// is an error that lists the known fields, so misspellings do not pass unnoticed.
void FieldBinder::BindFields(const TypeInfo& type, void* owner, const Json& json, const ContentError& where,
                             std::initializer_list<std::string_view> reserved) {
    if (!json.is_object()) Expected(where, "an object", json);
    for (const auto& [key, value] : json.items()) {
        // Reserved keys are those the caller reads itself, such as "type" in a data asset.
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            std::string known;
            type.ForEachField([&](const FieldInfo& f) { known += (known.empty() ? "" : ", ") + f.name; });
            Fail(where.Field(key), fmt::format("{} has no such field ({})", type.name,
                                               known.empty() ? "it has no fields" : "its fields: " + known));
        }
        // The place grows with the recursion: key m_Cells, list index 2, then key Item reads
        // "m_Cells[2].Item" in the message.
        BindValue(*field->type, field->address(owner), value, where.Field(key));
    }
}

// `value` must point to storage of exactly the C++ type that `type` describes, since the casts
// below are unchecked.
void FieldBinder::BindValue(const FieldType& type, void* value, const Json& json, const ContentError& where) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!json.is_boolean()) Expected(where, "true or false", json);
            *static_cast<bool*>(value) = json.get<bool>();
            return;
        case FieldKind::Int:
            return BindInt(type, value, json, where);
        case FieldKind::Enum:
            return BindEnum(type, value, json, where);
        case FieldKind::Float: {
            if (!json.is_number()) Expected(where, "a number", json);
            double v = json.get<double>();
            // A float field would silently become infinite.
            if (type.cppType == typeid(float) && std::abs(v) > std::numeric_limits<float>::max()) {
                Fail(where, fmt::format("{} is out of range for a float", ContentJson::Quote(json)));
            }
            type.setFloat(value, v);
            return;
        }
        case FieldKind::String:
            if (!json.is_string()) Expected(where, "a text", json);
            *static_cast<std::string*>(value) = json.get<std::string>();
            return;
        case FieldKind::Vec2:
            *static_cast<vec2*>(value) = ReadFloats<2>(json, where, "[x, y]");
            return;
        case FieldKind::Vec3:
            *static_cast<vec3*>(value) = ReadFloats<3>(json, where, "[x, y, z]");
            return;
        case FieldKind::Vec4:
            *static_cast<vec4*>(value) = ReadFloats<4>(json, where, "[x, y, z, w]");
            return;
        case FieldKind::Quat:
            *static_cast<quat*>(value) = Math::Euler(ReadFloats<3>(json, where, "Euler degrees [x, y, z]"));
            return;
        case FieldKind::Color: {
            constexpr std::string_view what = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)";
            Color c;
            if (json.is_string()) {
                auto parsed = Color::FromHex(json.get<std::string>());
                if (!parsed) Expected(where, what, json);
                c = *parsed;
            } else if (json.is_array() && json.size() == 3) {
                vec3 v = ReadFloats<3>(json, where, what);
                // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
                c = {v.x, v.y, v.z, 1};
            } else {
                // Everything else lands here, including arrays of other lengths and values that
                // are no array; ReadFloats refuses them with the colour message.
                vec4 v = ReadFloats<4>(json, where, what);
                c = {v.x, v.y, v.z, v.w};
            }
            *static_cast<Color*>(value) = c;
            return;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return BindReference(type, value, json, where);
        case FieldKind::AssetRef:
            return BindAsset(type, value, json, where);
        case FieldKind::List: {
            if (!json.is_array()) Expected(where, "a list [ ... ]", json);
            // The list gets its final size before any element is bound. BindReference queues
            // element addresses, so growing the list during the loop, or before the queue is
            // resolved, could leave them dangling.
            type.resize(value, json.size());
            for (size_t i = 0; i < json.size(); ++i)
                BindValue(*type.element, type.at(value, i), json[i], where.Index(i));
            return;
        }
        case FieldKind::Record: {
            // The description is fetched through a function at bind time, so the record type need
            // not be registered before the field that uses it.
            const TypeInfo* record = type.record ? type.record() : nullptr;
            if (!record) Fail(where, "the field's record type is not registered");
            BindFields(*record, value, json, where);
            return;
        }
    }
}

void FieldBinder::BindInt(const FieldType& type, void* value, const Json& json, const ContentError& where) {
    // A number written with a fraction or exponent, such as 3.0, is stored as a float and refused
    // even if its value is whole.
    if (!json.is_number_integer()) Expected(where, "an integer", json);
    // The full long long range applies when IntRange does not know the type.
    long long lo = std::numeric_limits<long long>::min();
    long long hi = std::numeric_limits<long long>::max();
    IntRange(type.cppType, lo, hi);
    bool fits;
    long long v = 0;
    // The parser stores non-negative integers as unsigned. They need no check against `lo`, which
    // is zero or less for the listed types. For an unsigned char, 300 exceeds 255 here, while -1
    // takes the other branch and falls below 0.
    if (json.is_number_unsigned()) {
        auto u = json.get<unsigned long long>();
        fits = u <= static_cast<unsigned long long>(hi);
        // For a value above `hi` this conversion may change the number, but `fits` is then false
        // and `v` goes unused.
        v = static_cast<long long>(u);
    } else {
        v = json.get<long long>();
        fits = v >= lo && v <= hi;
    }
    if (!fits) Fail(where, fmt::format("{} is out of range ({} to {})", ContentJson::Quote(json), lo, hi));
    type.setInt(value, v);
}

// Accepts a name or a number. Without registered names a number is stored unchecked and a name is
// refused; with them, a number must belong to one of the names.
void FieldBinder::BindEnum(const FieldType& type, void* value, const Json& json, const ContentError& where) {
    const EnumInfo* info = type.enumInfo ? type.enumInfo() : nullptr;
    if (json.is_string()) {
        long long v = 0;
        if (!info) Fail(where, "the enumeration has no registered names; use its number");
        if (!info->ValueOf(json.get_ref<const std::string&>(), v)) {
            Fail(where, fmt::format("{} is not a value of {} ({})", ContentJson::Quote(json), info->name,
                                    NamesOf(*info)));
        }
        type.setInt(value, v);
        return;
    }
    if (!json.is_number_integer()) Expected(where, "a name or number", json);
    long long v = json.is_number_unsigned() ? static_cast<long long>(json.get<unsigned long long>())
                                            : json.get<long long>();
    if (info && !info->NameOf(v)) {
        Fail(where, fmt::format("{} is not a value of {} ({})", ContentJson::Quote(json), info->name,
                                NamesOf(*info)));
    }
    type.setInt(value, v);
}

// Checks the form of a reference and queues it instead of resolving it, as the target may not
// exist yet while objects are still being built.
void FieldBinder::BindReference(const FieldType& type, void* value, const Json& json,
                                const ContentError& where) {
    // Null is handled before the m_pending check, so data assets may clear a reference even though
    // they cannot set one.
    if (json.is_null()) {
        type.setRef(value, nullptr);
        return;
    }
    bool component = type.kind == FieldKind::ComponentRef;
    const Json* path = &json;
    if (component && json.is_object()) {
        auto p = json.find("path");
        auto c = json.find("component");
        // Requiring exactly two keys turns a misspelled or extra key into an error.
        if (p == json.end() || c == json.end() || !c->is_string() || json.size() != 2) {
            Expected(where, "{\"path\": ..., \"component\": ...}", json);
        }
        path = &*p;
    }
    if (!path->is_string()) {
        Expected(where, component ? "a path or {\"path\": ..., \"component\": ...}" : "a path or null", json);
    }
    if (path->get_ref<const std::string&>().empty()) Fail(where, "the path is empty (null means none)");
    if (!m_pending) Fail(where, "references to objects belong in scenes and templates, not in data assets");
    // The entry keeps the addresses of the field, its type and the JSON value. The document and
    // the field's owner must therefore stay in place until the queue is resolved. The whole value
    // is kept, not just the path, so the component name is still at hand.
    m_pending->push_back({value, &type, &json, m_owner, where});
}

void FieldBinder::BindAsset(const FieldType& type, void* value, const Json& json, const ContentError& where) {
    if (json.is_null()) {
        type.setAsset(value, nullptr);
        return;
    }
    if (!json.is_string()) Expected(where, "an asset id or null", json);
    const std::string& id = json.get_ref<const std::string&>();
    if (!AssetDatabase::IsSafeId(id)) {
        Fail(where, fmt::format("the asset id '{}' is empty, absolute or leaves content/", id));
    }
    std::string why;
    // TryLoad rather than Load, so a broken nested asset is not logged by itself; its reason
    // becomes part of this field's error and travels up to the outer load.
    std::shared_ptr<Asset> asset = m_db.TryLoad(type.assetType, id, why);
    if (!asset) Fail(where, fmt::format("cannot load asset '{}': {}", id, why));
    // setAsset refuses an asset its field cannot hold; the message then names the asset's dynamic
    // type, not the declared one.
    if (!type.setAsset(value, asset)) {
        Fail(where, fmt::format("asset '{}' is a {}, which the field does not take", id,
                                AssetDatabase::TypeName(typeid(*asset.get()))));
    }
}
