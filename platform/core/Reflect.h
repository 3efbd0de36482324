/*
 * Describes C++ types at run time so that code holding only untyped pointers can read and write
 * their fields. A registration macro defines a static whose initialiser calls RegisterType, which
 * fills the type's single TypeInfo through a TypeBuilder and hands it to TypeRegistry. Each Field
 * call pairs an accessor, from owner to member address, with the shared FieldType that FieldTypeOf
 * builds for the member's C++ type. Enums go through RegisterEnum instead. Links to other
 * registered types are looked up late or held by fixed address, so they do not depend on the order
 * in which .cpp files register.
 */
#pragma once
// Registration of types next to their declaration (in the .cpp):
//
//   MAKEOVER_COMPONENT(Rotate, Component) {
//       type.Field("m_Speed", &Rotate::m_Speed);
//       type.Field("m_Target", &Rotate::m_Target).Optional();  // a reference content may leave empty
//       type.Method("StartRotate", &Rotate::StartRotate);
//   }
//   MAKEOVER_RECORD(SoundEntry) { type.Field("type", &SoundEntry::type); }
//   MAKEOVER_ASSET(LevelData, Asset) { type.Field("items", &LevelData::items); }
//   MAKEOVER_ENUM(ItemType, {"FACE", ItemType::FACE}, {"HAIR", ItemType::HAIR});
//
// Fields may be bool, integers, floats, std::string, registered or plain enums, vec2/3/4, quat, Color,
// Ref<GameObject>, Ref<SomeComponent>, std::shared_ptr<SomeAsset>, registered records and vectors of these.
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace reflect_detail {
// These traits let Build recognise a template field type and take out what it wraps: the Ref or
// shared_ptr target, or the vector element.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

// From the erased owner pointer (Component*, Asset* or the record) to the registered class.
template <class C>
C* OwnerCast(void* p) {
    // A void* must be cast back to the exact type it came from. Components and assets arrive as
    // base pointers, so the cast goes through the base first; going straight to C* would give a
    // wrong address whenever the base does not sit at the start of C.
    if constexpr (std::is_base_of_v<Component, C>) {
        return static_cast<C*>(static_cast<Component*>(p));
    } else if constexpr (std::is_base_of_v<Asset, C>) {
        return static_cast<C*>(static_cast<Asset*>(p));
    } else {
        return static_cast<C*>(p);
    }
}

// Declared early because the two templates call each other: FieldTypeOf runs Build, and Build for
// a vector asks FieldTypeOf for its element.
template <class T>
void Build(FieldType& f);
}  // namespace reflect_detail

// The erased description of a field type; one instance per C++ type.
template <class T>
const FieldType* FieldTypeOf() {
    // Built on first use and never freed, so the pointers stored in fields and in list
    // descriptions stay valid until the program ends.
    static const FieldType* type = [] {
        auto* f = new FieldType();
        f->cppType = typeid(T);
        // Assigns rather than constructs, so dst must already hold a live T.
        f->copy = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
        reflect_detail::Build<T>(*f);
        return f;
    }();
    return type;
}

namespace reflect_detail {
template <class T>
void Build(FieldType& f) {
    // The order of the branches matters. bool is also an integral type, so it is tested first, and
    // strings, vectors, colours, Refs and shared_ptrs are classes, so they must be caught before
    // the record branch at the end.
    if constexpr (std::is_same_v<T, bool>) {
        f.kind = FieldKind::Bool;
        f.typeName = "bool";
    } else if constexpr (std::is_enum_v<T>) {
        f.kind = FieldKind::Enum;
        f.typeName = "enum";
        f.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
        f.setInt = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
        // Looked up when called, not stored now, because the enum may be registered after this
        // description is built.
        f.enumInfo = [] { return TypeRegistry::FindEnum(typeid(T)); };
    } else if constexpr (std::is_integral_v<T>) {
        f.kind = FieldKind::Int;
        f.typeName = "integer";
        f.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
        // The cast does not check the range: 300 written to a uint8_t field is stored as 44. A
        // caller that cares must check beforehand.
        f.setInt = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (std::is_floating_point_v<T>) {
        f.kind = FieldKind::Float;
        f.typeName = "number";
        f.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
        f.setFloat = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        f.kind = FieldKind::String;
        f.typeName = "text";
    } else if constexpr (std::is_same_v<T, vec2>) {
        f.kind = FieldKind::Vec2;
        f.typeName = "vec2";
    } else if constexpr (std::is_same_v<T, vec3>) {
        f.kind = FieldKind::Vec3;
        f.typeName = "vec3";
    } else if constexpr (std::is_same_v<T, vec4>) {
        f.kind = FieldKind::Vec4;
        f.typeName = "vec4";
    } else if constexpr (std::is_same_v<T, quat>) {
        f.kind = FieldKind::Quat;
        f.typeName = "rotation";
    } else if constexpr (std::is_same_v<T, Color>) {
        f.kind = FieldKind::Color;
        f.typeName = "colour";
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        // Goes through Get, so a reference to a destroyed object reads as null.
        f.getRef = [](const void* p) -> Object* { return static_cast<const T*>(p)->Get(); };
        if constexpr (std::is_same_v<Target, GameObject>) {
            f.kind = FieldKind::ObjectRef;
            f.typeName = "object";
            f.setRef = [](void* p, Object* o) {
                auto* g = dynamic_cast<GameObject*>(o);
                // A null o clears the field and succeeds. An object of another type returns false
                // and leaves the field as it was.
                if (o && !g) return false;
                *static_cast<T*>(p) = Ref<GameObject>(g);
                return true;
            };
        } else {
            static_assert(std::is_base_of_v<Component, Target>,
                          "Ref fields point at GameObject or a component");
            f.kind = FieldKind::ComponentRef;
            f.typeName = "component";
            f.setRef = [](void* p, Object* o) {
                auto* c = dynamic_cast<Target*>(o);
                // Same rule as for objects: null clears, a component of the wrong type is refused
                // and the old value stays.
                if (o && !c) return false;
                *static_cast<T*>(p) = Ref<Target>(c);
                return true;
            };
            // Lets a caller that has only a game object find the component this field can hold,
            // without knowing Target.
            f.findComponent = [](GameObject* g) -> Component* {
                return g ? g->GetComponent<Target>() : nullptr;
            };
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        using Target = typename IsSharedPtr<T>::Target;
        static_assert(std::is_base_of_v<Asset, Target>, "shared_ptr fields point at assets");
        f.kind = FieldKind::AssetRef;
        f.typeName = "asset";
        f.assetType = typeid(Target);
        f.getAsset = [](const void* p) -> std::shared_ptr<Asset> { return *static_cast<const T*>(p); };
        f.setAsset = [](void* p, std::shared_ptr<Asset> a) {
            auto t = std::dynamic_pointer_cast<Target>(a);
            // Null clears the field; an asset of another class is refused and the old one is kept.
            if (a && !t) return false;
            *static_cast<T*>(p) = t;
            return true;
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        f.kind = FieldKind::List;
        f.typeName = "list";
        // Recurses for nested lists: a vector of vectors of int gets a List whose element is a
        // List whose element is an Int.
        f.element = FieldTypeOf<E>();
        f.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        // Resizing can move the elements, so addresses obtained from at before this call must not
        // be used after it.
        f.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        // There is no bounds check; i must be below size.
        f.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else {
        static_assert(std::is_class_v<T>, "unsupported field type");
        f.kind = FieldKind::Record;
        f.typeName = "record";
        // Found by type when called, so a record may be registered after the types that contain
        // it.
        f.record = [] { return TypeRegistry::Find(std::type_index(typeid(T))); };
    }
}
}  // namespace reflect_detail

// Fills in one registered type; `type` in the registration body is one of these.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // C is deduced from the member pointer and may be a base of T, since naming an inherited
    // member through T yields a pointer to the base's member.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        // The accessor captures only the member pointer. The owner passed later must be the erased
        // pointer OwnerCast expects: a Component* or Asset* turned into void*, or the record
        // itself.
        m_info.fields.push_back({std::move(name), FieldTypeOf<M>(), [member](void* owner) -> void* {
                                     return &(reflect_detail::OwnerCast<T>(owner)->*member);
                                 }});
        return *this;
    }

    // Marks the field registered just before as one content may leave empty; every other
    // reference field must be set (the scene-binding test holds content to it).
    TypeBuilder& Optional() {
        // Applies to the last field added, so it has to follow its Field call directly; before any
        // field it does nothing.
        if (!m_info.fields.empty()) m_info.fields.back().optional = true;
        return *this;
    }

    // Only methods without parameters or result fit. For assets and records the call compiles but
    // records nothing, because the stored callable takes a Component.
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        if constexpr (std::is_base_of_v<Component, T>) {
            // The static_cast is unchecked, so the component passed in must really be a T.
            m_info.methods.push_back(
                {std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        }
        return *this;
    }

    TypeInfo& info() { return m_info; }

private:
    TypeInfo& m_info;
};

namespace reflect_detail {
// Each type has one TypeInfo at a fixed address, available even before the type is registered.
// That lets a derived type point at its base early; the base's own registration fills in the
// contents.
template <class T>
TypeInfo& InfoOf() {
    static TypeInfo info;
    return info;
}

// The registered name of a type: its C++ name with its namespaces ("Dazzlet::DotsGrid"), so one
// rule serves every type and two namespaces may hold the same short name.
std::string QualifiedName(const std::type_info& type);

// Must run once per type: the TypeInfo is shared, so a second run would append the same fields and
// methods again.
template <class T, class Base>
bool RegisterType(const char* name, TypeInfo::Kind kind, void (*fill)(TypeBuilder<T>&)) {
    TypeInfo& info = InfoOf<T>();
    info.name = name ? std::string(name) : QualifiedName(typeid(T));
    info.kind = kind;
    info.type = typeid(T);
    // Records pass void and get no base. Component and Asset are the roots of their chains, so
    // types directly under them get none either.
    if constexpr (!std::is_void_v<Base>) {
        if constexpr (!std::is_same_v<Base, Component> && !std::is_same_v<Base, Asset>)
            info.base = &InfoOf<Base>();
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        // Abstract types, and components without a default constructor, get no factory, but their
        // fields are still registered for derived types to reach through base.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        if constexpr (!std::is_abstract_v<T>) {
            info.createAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        }
    } else {
        // The two go together: a record made here is known only as void*, and destroyRecord
        // restores its type so that the right destructor runs.
        info.createRecord = []() -> void* { return new T(); };
        info.destroyRecord = [](void* p) { delete static_cast<T*>(p); };
    }
    TypeBuilder<T> builder(info);
    // Filling comes before Add, so the registry receives an entry whose own fields and methods are
    // complete.
    fill(builder);
    TypeRegistry::Add(&info);
    return true;
}

// Values are appended in the order listed, each widened to long long, the same form getInt and
// setInt use for enum fields. As with types, one registration per enum is assumed.
template <class E>
bool RegisterEnum(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
    static EnumInfo info;
    info.name = name;
    for (const auto& [n, v] : values) info.values.emplace_back(n, static_cast<long long>(v));
    TypeRegistry::AddEnum(typeid(E), &info);
    return true;
}
}  // namespace reflect_detail

#define MAKEOVER_CAT2(a, b) a##b
#define MAKEOVER_CAT(a, b) MAKEOVER_CAT2(a, b)

// Declares the fill function, defines a static bool whose initialiser registers the type, then
// ends on the header of the fill function's definition, so the braces written after the macro
// become its body. The names carry the line number, so two registrations in one file must stand on
// different lines.
#define MAKEOVER_REGISTER_IMPL(T, Base, NameText, Kind, Id)                                \
    static void MAKEOVER_CAT(Id, _fill)(TypeBuilder<T> & type);                            \
    [[maybe_unused]] static const bool MAKEOVER_CAT(Id, _done) =                           \
        ::reflect_detail::RegisterType<T, Base>(NameText, Kind, &MAKEOVER_CAT(Id, _fill)); \
    static void MAKEOVER_CAT(Id, _fill)([[maybe_unused]] TypeBuilder<T> & type)

// A component type; Base is its registered base component (or Component).
#define MAKEOVER_COMPONENT(T, Base) \
    MAKEOVER_REGISTER_IMPL(T, Base, nullptr, TypeInfo::Kind::Component, MAKEOVER_CAT(makeoverType_, __LINE__))
// A plain record usable as a field (nested in components, assets and other records).
#define MAKEOVER_RECORD(T) \
    MAKEOVER_REGISTER_IMPL(T, void, nullptr, TypeInfo::Kind::Record, MAKEOVER_CAT(makeoverType_, __LINE__))
// A data asset loaded from content/data by id.
#define MAKEOVER_ASSET(T, Base) \
    MAKEOVER_REGISTER_IMPL(T, Base, nullptr, TypeInfo::Kind::Asset, MAKEOVER_CAT(makeoverType_, __LINE__))
// Names of an enumeration's values, for content and messages.
#define MAKEOVER_ENUM(E, ...)                                                  \
    [[maybe_unused]] static const bool MAKEOVER_CAT(makeoverEnum_, __LINE__) = \
        ::reflect_detail::RegisterEnum<E>(#E, {__VA_ARGS__})
