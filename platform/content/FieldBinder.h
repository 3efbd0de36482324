#pragma once
// Binds authored JSON values onto registered fields through their erased descriptors: booleans,
// integers (range-checked), numbers, texts, enumerations by name or number, vectors, colours,
// rotations (Euler degrees), lists, records and asset ids (loaded at once). Object and component
// references are only checked for shape here and collected, to be resolved once every object of
// the file exists.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentJson.h"
#include "platform/core/TypeInfo.h"

class GameObject;

struct PendingRef {
    void* value = nullptr;
    const FieldType* type = nullptr;
    const Json* json = nullptr;   // a path text, or {"path": ..., "component": ...}; lives in the parsed file
    GameObject* owner = nullptr;  // relative paths start here
    ContentError where;
};

class FieldBinder {
public:
    // `pending` collects references; without it (data assets have no objects) a reference is an error.
    FieldBinder(AssetDatabase& db, std::vector<PendingRef>* pending) : m_db(db), m_pending(pending) {}

    // The object whose fields are bound next (the start of relative paths).
    void SetOwner(GameObject* owner) { m_owner = owner; }

    // Every key of the JSON object but the reserved ones must name a field of `type` (base fields
    // included); `owner` is what the field addresses expect (Component*, Asset* or the record, as void*).
    // Throws ContentError.
    void BindFields(const TypeInfo& type, void* owner, const Json& json, const ContentError& where,
                    std::initializer_list<std::string_view> reserved = {});
    // One value of that field type at `value`. Throws ContentError.
    void BindValue(const FieldType& type, void* value, const Json& json, const ContentError& where);

private:
    void BindInt(const FieldType& type, void* value, const Json& json, const ContentError& where);
    void BindEnum(const FieldType& type, void* value, const Json& json, const ContentError& where);
    void BindReference(const FieldType& type, void* value, const Json& json, const ContentError& where);
    void BindAsset(const FieldType& type, void* value, const Json& json, const ContentError& where);

    AssetDatabase& m_db;
    std::vector<PendingRef>* m_pending;
    GameObject* m_owner = nullptr;
};
