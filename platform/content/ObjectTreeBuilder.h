#pragma once
// Builds the object trees of scene and template files: objects with name, active flag, transform
// (or another registered transform kind, such as the UI's "rect"), components with their field
// values, and children. References between objects are
// resolved after the whole file is built, by path relative to the referring object ("../Board") or
// from the file's roots ("/Canvas/Menu"). Every method throws ContentError on bad content; the caller
// then destroys what was built.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/FieldBinder.h"

class GameObject;
class Transform;
class World;

class ObjectTreeBuilder {
public:
    explicit ObjectTreeBuilder(AssetDatabase& db) : m_binder(db, &m_pending) {}

    // An object key that stands for a Transform subclass: an object written with `key` instead of
    // "transform" gets that transform, its fields bound from the key's value. The type must be
    // registered with MAKEOVER_COMPONENT(T, Transform) (reflection supplies its factory and fields).
    // Process-wide; the UI registers "rect" for RectTransform. Until something registers "rect", it
    // falls back to the type registered under the name "RectTransform".
    static bool RegisterTransformKind(std::string key, std::type_index type);
    template <class T>
    static bool RegisterTransformKind(std::string key) {
        return RegisterTransformKind(std::move(key), typeid(T));
    }

    // One object with its children, under `parent` (or a root of the active scene). `json` must
    // outlive ResolveReferences.
    GameObject* Build(const Json& json, Transform* parent);
    // Binds every collected object and component reference; call once every object exists.
    void ResolveReferences();
    // After a failure: destroys every object built so far, at once (nothing of it has woken).
    void DestroyAll(World& world);

    const std::vector<GameObject*>& roots() const { return m_roots; }

private:
    // The key that places an object ("transform", "rect", ...) and its value; json null when none.
    struct Placement {
        const Json* json = nullptr;
        std::string key;
    };

    // parentPath is empty for a root of the file; label places a nameless object in messages.
    GameObject* BuildObject(const Json& json, Transform* parent, const std::string& parentPath,
                            const std::string& label);
    // The steps of BuildObject, in order.
    static const std::string& NameOf(const Json& json, const ContentError& where);
    static Placement PlacementOf(const Json& json, const ContentError& where);
    static const TypeInfo& TransformTypeOf(const Placement& placement, const ContentError& where);
    static std::unique_ptr<Transform> MakeTransform(const TypeInfo& type, const ContentError& where);
    static void ApplyActive(GameObject* object, const Json& json, const ContentError& where);
    void BindPlacement(Transform* t, const Placement& placement, const TypeInfo& type,
                       const ContentError& where);
    void AddComponents(GameObject* object, const Json& json, const std::string& path,
                       const ContentError& where);
    void BuildChildren(GameObject* object, const Json& json, const std::string& path,
                       const ContentError& where);
    void AddComponent(GameObject* object, const Json& json, const std::string& path);
    void Resolve(const PendingRef& ref);
    // nullptr when the path names no object.
    GameObject* Find(GameObject* from, std::string_view path) const;
    bool IsRoot(const GameObject* object) const;

    std::vector<PendingRef> m_pending;
    FieldBinder m_binder;
    std::vector<GameObject*> m_roots;
};
