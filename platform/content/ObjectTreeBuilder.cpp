/*
 * Builds trees of game objects from parsed JSON in two passes. Build creates an object with its
 * transform and components, then its children, depth first, while the binder sets plain values and
 * collects references. ResolveReferences then looks up the collected paths, so it must run after
 * the trees of the file are built and while the parsed JSON is still alive, because the pending
 * entries point into it. A problem leaves as a thrown ContentError that names the place; the
 * objects made so far stay in m_roots until DestroyAll removes them.
 */
#include "platform/content/ObjectTreeBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
// "rect" is missing here on purpose of the checks below: it counts as a transform kind, so
// RegisterTransformKind accepts it.
constexpr std::string_view kObjectKeys[] = {"name", "active", "transform", "components", "children"};
// What "rect" means until the UI registers it: the type of that name, if any is linked.
constexpr const char* kRectKey = "rect";
constexpr const char* kRectType = "RectTransform";

// Object keys that stand for a Transform subclass, looked up when an object is built so that the
// order of static registration does not matter.
std::map<std::string, std::type_index, std::less<>>& TransformKinds() {
    static std::map<std::string, std::type_index, std::less<>> kinds;
    return kinds;
}

// "rect" counts even while unregistered, so that TransformTypeOf can report the missing type
// instead of PlacementOf calling the key unknown.
bool IsTransformKind(std::string_view key) {
    return key == kRectKey || TransformKinds().count(key) != 0;
}

// "transform or rect", "transform, rect or frame": the keys that place an object.
std::string PlacementKeys() {
    std::vector<std::string> keys{"transform"};
    // Once registered, "rect" comes from the map in the loop below; adding it here as well would
    // list it twice.
    if (!TransformKinds().count(kRectKey)) keys.push_back(kRectKey);
    for (const auto& [key, type] : TransformKinds()) keys.push_back(key);
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        // With three keys, the second gets ", " before it and the last gets " or ".
        text += i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ";
        text += keys[i];
    }
    return text;
}

// "Ref<Board>" -> "Board", for messages about a component field's type.
std::string TargetName(const FieldType& type) {
    // "Ref<game::Board>" has its brackets at 3 and 15, so the 11 characters between them remain,
    // "game::Board", and cutting after the last "::" leaves "Board". A name without brackets just
    // loses its namespaces.
    std::string name = AssetDatabase::TypeName(type.cppType);
    size_t open = name.find('<');
    size_t close = name.rfind('>');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        name = name.substr(open + 1, close - open - 1);
    }
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Looked up on the first call and kept, so Transform must be registered by then.
const TypeInfo& TransformInfo() {
    static const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(Transform)));
    return *info;
}

// Throws a copy of the place with the reason filled in. Being noreturn, it lets callers use a
// pointer right after the check that failed on null.
[[noreturn]] void Fail(const ContentError& where, std::string why) {
    throw where.Because(std::move(why));
}
}  // namespace

bool ObjectTreeBuilder::RegisterTransformKind(std::string key, std::type_index type) {
    // The plain object keys keep their meaning.
    if (key.empty() ||
        std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys)) {
        Log::ErrorF("Failed to register transform kind '{}': the key is one an object already has.", key);
        return false;
    }
    // Registering a key again replaces its type, so the latest registration wins.
    TransformKinds().insert_or_assign(std::move(key), type);
    return true;
}

// The parent may be an object outside the file; the empty parent path still makes this object a
// root of the file. The label counts from the roots so far, so the first one is "(object 1)".
GameObject* ObjectTreeBuilder::Build(const Json& json, Transform* parent) {
    return BuildObject(json, parent, "", fmt::format("(object {})", m_roots.size() + 1));
}

// Name, placement and transform type are checked before the object is made, so a mistake in them
// leaves no half-built object behind. The transform type has to be known first because the object
// is created with its transform.
GameObject* ObjectTreeBuilder::BuildObject(const Json& json, Transform* parent, const std::string& parentPath,
                                           const std::string& label) {
    // Until the name is known, messages place the object by its position in the file.
    ContentError where{label, "", "", ""};
    const std::string& name = NameOf(json, where);
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    where.object = path;
    const Placement placement = PlacementOf(json, where);
    const TypeInfo& transformType = TransformTypeOf(placement, where);
    GameObject* object = GameObject::New(name, parent, MakeTransform(transformType, where));
    // Recorded before the steps below that may throw, so DestroyAll can reach the object after a
    // failure. Children need no entry, as they hang below their root.
    if (parentPath.empty()) m_roots.push_back(object);
    ApplyActive(object, json, where);
    m_binder.SetOwner(object);
    if (placement.json) BindPlacement(object->transform(), placement, transformType, where);
    AddComponents(object, json, path, where);
    // Children come last, since building them moves the binder's owner on to other objects.
    BuildChildren(object, json, path, where);
    return object;
}

// The returned reference points into the JSON, which must outlive its use.
const std::string& ObjectTreeBuilder::NameOf(const Json& json, const ContentError& where) {
    if (!json.is_object()) Fail(where, fmt::format("expected an object, got {}", ContentJson::Quote(json)));
    auto nameKey = json.find("name");
    if (nameKey == json.end() || !nameKey->is_string() || nameKey->get_ref<const std::string&>().empty()) {
        Fail(where, "the object has no \"name\"");
    }
    return nameKey->get_ref<const std::string&>();
}

// Walks the keys in file order, so the first bad key is the one reported. The result points into
// the JSON, and its pointer stays null when the object has no placement key.
ObjectTreeBuilder::Placement ObjectTreeBuilder::PlacementOf(const Json& json, const ContentError& where) {
    Placement placement;
    for (const auto& [key, value] : json.items()) {
        bool placing = key == "transform" || IsTransformKind(key);
        if (!placing &&
            std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
            Fail(where,
                 fmt::format("unknown key '{}' (an object has name, active, {}, components and children)",
                             key, PlacementKeys()));
        }
        if (!placing) continue;
        // An object has a single transform, so a second placing key such as "rect" beside
        // "transform" is refused rather than merged.
        if (placement.json) Fail(where, fmt::format("it has both \"{}\" and \"{}\"", placement.key, key));
        placement.json = &value;
        placement.key = key;
    }
    if (placement.json && !placement.json->is_object()) {
        Fail(where.Field(placement.key),
             fmt::format("expected the transform as an object, got {}", ContentJson::Quote(*placement.json)));
    }
    return placement;
}

// A plain transform, a registered subclass named by "type", or a registered kind ("rect").
const TypeInfo& ObjectTreeBuilder::TransformTypeOf(const Placement& placement, const ContentError& where) {
    const TypeInfo* type = &TransformInfo();
    if (placement.json && placement.key != "transform") {
        auto kind = TransformKinds().find(placement.key);
        if (kind != TransformKinds().end()) {
            type = TypeRegistry::Find(kind->second);
            if (!type) {
                Fail(where, fmt::format("\"{}\" stands for {}, which is not a registered type", placement.key,
                                        AssetDatabase::TypeName(kind->second)));
            }
        } else {
            // Only "rect" can get here, because PlacementOf has rejected other keys that are not
            // in the map.
            type = TypeRegistry::Find(kRectType);
            if (!type)
                Fail(where,
                     fmt::format("\"{}\" needs the {} type, which is not registered", kRectKey, kRectType));
        }
    } else if (placement.json && placement.json->contains("type")) {
        const Json& typeName = (*placement.json)["type"];
        if (!typeName.is_string()) Fail(where, "the transform's \"type\" is not a text");
        type = TypeRegistry::Find(typeName.get_ref<const std::string&>());
        if (!type) Fail(where, fmt::format("unknown transform type {}", ContentJson::Quote(typeName)));
    }
    // Covers the three ways above at once: a registered type may be no transform at all, or may be
    // abstract and have no factory.
    if (!type->IsA(TransformInfo()) || !type->createComponent) {
        Fail(where, fmt::format("'{}' is not a transform type that can be created", type->name));
    }
    return *type;
}

std::unique_ptr<Transform> ObjectTreeBuilder::MakeTransform(const TypeInfo& type, const ContentError& where) {
    std::unique_ptr<Component> made = type.createComponent();
    // The factory hands back a plain Component, so the object itself is checked too; a null result
    // also fails here. Ownership is released only after the check, so a throw still frees the
    // component.
    if (!dynamic_cast<Transform*>(made.get()))
        Fail(where, fmt::format("'{}' is not a transform type", type.name));
    return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
}

void ObjectTreeBuilder::ApplyActive(GameObject* object, const Json& json, const ContentError& where) {
    // Nothing has woken yet (the caller holds an AwakeScope or builds under an inactive parent), so
    // this only sets flags.
    auto activeKey = json.find("active");
    if (activeKey == json.end()) return;
    if (!activeKey->is_boolean())
        Fail(where.Field("active"),
             fmt::format("expected true or false, got {}", ContentJson::Quote(*activeKey)));
    // A written true changes nothing; the object stays as it was created.
    if (!activeKey->get<bool>()) object->SetActive(false);
}

// Position, rotation and scale go through the transform's setters, and what remains is bound as
// registered fields. A key that is absent leaves the transform's own default.
void ObjectTreeBuilder::BindPlacement(Transform* t, const Placement& placement, const TypeInfo& type,
                                      const ContentError& where) {
    ContentError at = where;
    at.component = type.name;
    const Json& json = *placement.json;
    // Shared by the three reads below; each one binds it before using it.
    vec3 v;
    if (auto p = json.find("position"); p != json.end()) {
        m_binder.BindValue(*FieldTypeOf<vec3>(), &v, *p, at.Field("position"));
        t->SetLocalPosition(v);
    }
    if (auto r = json.find("rotation"); r != json.end()) {
        m_binder.BindValue(*FieldTypeOf<vec3>(), &v, *r, at.Field("rotation"));
        t->SetLocalEulerAngles(v);
    }
    if (auto s = json.find("scale"); s != json.end()) {
        m_binder.BindValue(*FieldTypeOf<vec3>(), &v, *s, at.Field("scale"));
        t->SetLocalScale(v);
    }
    // A subclass's own fields (anchors, size, pivot, ...); "type" names it only under "transform".
    if (placement.key == "transform") {
        m_binder.BindFields(type, static_cast<Component*>(t), json, at,
                            {"type", "position", "rotation", "scale"});
    } else {
        m_binder.BindFields(type, static_cast<Component*>(t), json, at, {"position", "rotation", "scale"});
    }
}

void ObjectTreeBuilder::AddComponents(GameObject* object, const Json& json, const std::string& path,
                                      const ContentError& where) {
    auto components = json.find("components");
    if (components == json.end()) return;
    if (!components->is_array())
        Fail(where.Field("components"),
             fmt::format("expected a list, got {}", ContentJson::Quote(*components)));
    for (const Json& c : *components) AddComponent(object, c, path);
}

void ObjectTreeBuilder::BuildChildren(GameObject* object, const Json& json, const std::string& path,
                                      const ContentError& where) {
    auto children = json.find("children");
    if (children == json.end()) return;
    if (!children->is_array())
        Fail(where.Field("children"), fmt::format("expected a list, got {}", ContentJson::Quote(*children)));
    size_t i = 0;
    // The counter is raised before use, so the first child of "Board" is labelled "Board/(child
    // 1)" until its name is read.
    for (const Json& child : *children)
        BuildObject(child, object->transform(), path, fmt::format("{}/(child {})", path, ++i));
}

// The place starts with just the object's path; the component's name joins once its type is found,
// so earlier messages speak of the object.
void ObjectTreeBuilder::AddComponent(GameObject* object, const Json& json, const std::string& path) {
    ContentError where{path, "", "", ""};
    if (!json.is_object())
        Fail(where, fmt::format("expected a component object, got {}", ContentJson::Quote(json)));
    auto typeKey = json.find("type");
    if (typeKey == json.end() || !typeKey->is_string()) Fail(where, "a component names no \"type\"");
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) Fail(where, fmt::format("unknown component '{}'", typeName));
    where.component = typeName;
    if (type->kind != TypeInfo::Kind::Component) Fail(where, "it is not a component type");
    // A transform is a component too and passes the check above. It is refused here because the
    // object already received its transform when it was created.
    if (type->IsA(TransformInfo()))
        Fail(where, "a transform is set with \"transform\" or \"rect\", not as a component");
    if (!type->createComponent) Fail(where, "the type cannot be created (it is abstract)");
    Component* component = object->AddComponent(type->createComponent());
    if (auto enabled = json.find("enabled"); enabled != json.end()) {
        if (!enabled->is_boolean())
            Fail(where.Field("enabled"),
                 fmt::format("expected true or false, got {}", ContentJson::Quote(*enabled)));
        // Set before the fields are bound; "enabled" is then reserved below so that it is not
        // taken for a field.
        component->SetEnabled(enabled->get<bool>());
    }
    m_binder.SetOwner(object);
    m_binder.BindFields(*type, component, json, where, {"type", "enabled"});
}

// The first reference that fails throws and leaves the list as it is; DestroyAll then clears it.
void ObjectTreeBuilder::ResolveReferences() {
    for (const PendingRef& ref : m_pending) Resolve(ref);
    m_pending.clear();
}

// The binder has already checked the shape, so the path and component texts are read without
// further tests. The target object is found first, and then, unless the field takes an object, a
// component on it.
void ObjectTreeBuilder::Resolve(const PendingRef& ref) {
    const Json& json = *ref.json;
    const std::string& path =
        json.is_object() ? json["path"].get_ref<const std::string&>() : json.get_ref<const std::string&>();
    GameObject* target = Find(ref.owner, path);
    if (!target) Fail(ref.where, fmt::format("no object at '{}'", path));
    if (ref.type->kind == FieldKind::ObjectRef) {
        ref.type->setRef(ref.value, target);
        return;
    }
    // The object form names the component type, and the first live component of that type or a
    // subclass is taken. A bare path leaves the choice to the field's own type.
    Component* found = nullptr;
    std::string wanted;
    if (json.is_object()) {
        wanted = json["component"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(wanted);
        if (!type || type->kind != TypeInfo::Kind::Component)
            Fail(ref.where, fmt::format("unknown component '{}'", wanted));
        for (const auto& c : target->components()) {
            const TypeInfo* have = c->GetTypeInfo();
            if (!c->IsDestroyed() && have && have->IsA(*type)) {
                found = c.get();
                break;
            }
        }
    } else {
        wanted = TargetName(*ref.type);
        found = ref.type->findComponent(target);
    }
    if (!found) Fail(ref.where, fmt::format("the object at '{}' has no {}", path, wanted));
    // A component named in the JSON can exist and still not fit: a Ref<Board> field pointed at
    // some other component type ends here.
    if (!ref.type->setRef(ref.value, found)) {
        Fail(ref.where, fmt::format("the {} at '{}' is not a {}, which the field takes", wanted, path,
                                    TargetName(*ref.type)));
    }
}

bool ObjectTreeBuilder::IsRoot(const GameObject* object) const {
    return std::find(m_roots.begin(), m_roots.end(), object) != m_roots.end();
}

// Walks the path part by part from the given object, or from the top after a leading slash. From
// the root "Board", "../Tiles" first goes to the top and then finds the root "Tiles". An empty
// path gives the starting object itself.
GameObject* ObjectTreeBuilder::Find(GameObject* from, std::string_view path) const {
    // Above the file's roots sits a virtual top, whose children are the roots.
    bool atTop = false;
    GameObject* current = from;
    if (!path.empty() && path.front() == '/') {
        atTop = true;
        current = nullptr;
    }
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // For "../Tiles" the slash is at 2: the part is ".." and "Tiles" is left for the next
        // round. Without a slash the rest becomes empty and the loop ends after this part.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Doubled slashes and "." stay in place, so "a//b" and "a/./b" mean "a/b".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (atTop) return nullptr;
            // Tested before going to the parent, because a root may have no parent, or one outside
            // the file that paths must not reach. An object below a root has a parent within the
            // file.
            if (IsRoot(current)) {
                atTop = true;
                current = nullptr;
            } else {
                current = current->transform()->parent()->gameObject();
            }
            continue;
        }
        GameObject* next = nullptr;
        if (atTop) {
            for (GameObject* root : m_roots) {
                // Names need not be unique: the first live match wins, here in build order and
                // below in child order.
                if (!root->IsDestroyed() && root->name() == part) {
                    next = root;
                    break;
                }
            }
        } else {
            for (Transform* child : current->transform()->children()) {
                if (!child->IsDestroyed() && child->gameObject()->name() == part) {
                    next = child->gameObject();
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
        atTop = false;
    }
    // The top is no object, so "/" alone, or ".." from a root, finds nothing.
    return atTop ? nullptr : current;
}

// Takes back what was built, for instance after a failed load. The pending references go as well,
// since they hold addresses inside the destroyed objects.
void ObjectTreeBuilder::DestroyAll(World& world) {
    for (GameObject* root : m_roots) {
        if (!root->IsDestroyed()) world.DestroyImmediate(root);
    }
    m_roots.clear();
    m_pending.clear();
}
