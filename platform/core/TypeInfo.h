#pragma once
// Registered types: components, plain records and data assets, each with its editor-set fields
// (bound from content, copied by Instantiate) and the methods that can be called by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

class Object;
class Component;
class GameObject;
class Asset;
struct TypeInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Quat,
    ObjectRef,
    ComponentRef,
    AssetRef,
    List,
    Record
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;

    const std::string* NameOf(long long value) const;
    bool ValueOf(std::string_view name, long long& out) const;
};

// How to read, write and walk one C++ field type, erased so that loaders need no templates.
struct FieldType {
    FieldKind kind{};
    std::type_index cppType = typeid(void);
    std::string typeName;

    std::function<void(void* dst, const void* src)> copy;

    // Int and Enum
    std::function<long long(const void*)> getInt;
    std::function<void(void*, long long)> setInt;
    // Float
    std::function<double(const void*)> getFloat;
    std::function<void(void*, double)> setFloat;
    // Enum: names, looked up lazily since enums register in any order
    std::function<const EnumInfo*()> enumInfo;

    // ObjectRef and ComponentRef: the referenced object (nullptr when none or destroyed)
    std::function<Object*(const void*)> getRef;
    // Returns false when the object is of the wrong type for the field.
    std::function<bool(void*, Object*)> setRef;
    // ComponentRef: the first component of the field's type on an object
    std::function<Component*(GameObject*)> findComponent;

    // AssetRef
    std::type_index assetType = typeid(void);
    std::function<std::shared_ptr<Asset>(const void*)> getAsset;
    std::function<bool(void*, std::shared_ptr<Asset>)> setAsset;

    // List
    const FieldType* element = nullptr;
    std::function<size_t(const void*)> size;
    std::function<void(void*, size_t)> resize;
    std::function<void*(void*, size_t)> at;

    // Record
    std::function<const TypeInfo*()> record;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // From the owner (Component*, Asset* or the record itself, as void*) to the field.
    std::function<void*(void*)> address;
    // A reference that content may leave empty (the type copes, or code fills it in).
    bool optional = false;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    enum class Kind { Component, Record, Asset };

    std::string name;
    Kind kind = Kind::Component;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    std::function<void*()> createRecord;  // records only: new T, freed with destroyRecord
    std::function<void(void*)> destroyRecord;
    std::vector<FieldInfo> fields;    // own fields; base fields come first when walking
    std::vector<MethodInfo> methods;  // own methods

    // Base fields first, then own, in registration order.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static void Add(TypeInfo* info);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();

    static void AddEnum(std::type_index type, EnumInfo* info);
    static const EnumInfo* FindEnum(std::type_index type);
};

// The value of a registered enumeration called `name` (as content writes it); false when none is.
template <class E>
bool EnumValueNamed(std::string_view name, E& out) {
    const EnumInfo* info = TypeRegistry::FindEnum(typeid(E));
    long long value = 0;
    if (!info || !info->ValueOf(name, value)) return false;
    out = static_cast<E>(value);
    return true;
}

// Copies every field of `type` from one owner to another.
void CopyFields(const TypeInfo& type, void* dst, const void* src);
// Walks every object and component reference inside a field value; `fn` may replace the target.
void VisitRefs(const FieldType& type, void* value, const std::function<Object*(Object*)>& fn);
