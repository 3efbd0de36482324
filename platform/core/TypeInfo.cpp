/*
 * Holds the process-wide tables of registered types and enums and the lookups over them.
 * Registration stores bare pointers without taking ownership, so a registered TypeInfo or EnumInfo
 * must outlive its use here. Field and method searches climb the base chain, while CopyFields and
 * VisitRefs walk values through the erased accessors in FieldInfo and FieldType, without knowing
 * the C++ type.
 */
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace {
struct Registry {
    // The transparent std::less<> lets Find look up a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo*> enums;
    std::vector<const TypeInfo*> order;
};
// Built on first use, so registration during static initialisation works in whatever order the
// files initialise.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

const std::string* EnumInfo::NameOf(long long value) const {
    for (const auto& [n, v] : values) {
        if (v == value) return &n;
    }
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view n, long long& out) const {
    for (const auto& [name, v] : values) {
        if (name == n) {
            out = v;
            return true;
        }
    }
    return false;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const auto& f : fields) fn(f);
}

// Own fields are tried before the base, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return base ? base->FindField(fieldName) : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const auto& m : methods) {
        if (m.name == methodName) return &m;
    }
    return base ? base->FindMethod(methodName) : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

std::string reflect_detail::QualifiedName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name if demangling fails. The buffer comes from malloc, hence the
    // free below, which accepts null.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Types private to one file keep their plain names.
    static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // Repeats because template arguments can carry the prefix too: "Box<(anonymous namespace)::A>"
    // becomes "Box<A>".
    for (size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous)) {
        name.erase(at, kAnonymous.size());
    }
    return name;
}

void TypeRegistry::Add(TypeInfo* info) {
    auto& r = R();
    // The first holder keeps the name; the newcomer enters none of the tables.
    if (r.byName.count(info->name)) {
        Log::ErrorF("Failed to register type '{}': the name is taken.", info->name);
        return;
    }
    r.byName[info->name] = info;
    r.byType[info->type] = info;
    r.order.push_back(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    return R().order;
}

// Registering the same enum type again replaces the earlier entry.
void TypeRegistry::AddEnum(std::type_index type, EnumInfo* info) {
    R().enums[type] = info;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto& r = R();
    auto it = r.enums.find(type);
    return it == r.enums.end() ? nullptr : it->second;
}

void CopyFields(const TypeInfo& type, void* dst, const void* src) {
    // Both pointers must be owners in the form FieldInfo::address expects. It takes a mutable
    // pointer, so const is cast away, but copy still receives the source as const.
    type.ForEachField(
        [&](const FieldInfo& f) { f.type->copy(f.address(dst), f.address(const_cast<void*>(src))); });
}

// Descends through lists and records to the references inside. Empty references are not passed to
// fn, and a target is written back only when fn returns a different one. Other kinds, asset
// references included, are left alone.
void VisitRefs(const FieldType& type, void* value, const std::function<Object*(Object*)>& fn) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* current = type.getRef(value);
            if (!current) return;
            Object* replaced = fn(current);
            if (replaced != current) type.setRef(value, replaced);
            return;
        }
        case FieldKind::List: {
            // Read once, so fn must not shrink the list being walked.
            size_t n = type.size(value);
            for (size_t i = 0; i < n; ++i) VisitRefs(*type.element, type.at(value, i), fn);
            return;
        }
        case FieldKind::Record: {
            const TypeInfo* record = type.record();
            if (!record) return;
            record->ForEachField([&](const FieldInfo& f) { VisitRefs(*f.type, f.address(value), fn); });
            return;
        }
        default:
            return;
    }
}
