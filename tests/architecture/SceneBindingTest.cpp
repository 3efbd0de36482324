// The real game scene and every template, loaded with every game type linked: each reference field
// is bound unless its type marks it optional, since game code quietly does nothing when one is empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

// A component with one reference of each kind, inside a list and a record too, and an optional one.
struct BindingProbeEntry {
    // Not marked optional in the registration below, so an empty target in a list element has to
    // be reported, with its index in the path.
    Ref<GameObject> target;
};
MAKEOVER_RECORD(BindingProbeEntry) {
    type.Field("target", &BindingProbeEntry::target);
}
class BindingProbe : public Component {
public:
    Ref<Transform> anchor;
    std::shared_ptr<Asset> data;
    std::vector<BindingProbeEntry> entries;
    Ref<GameObject> spare;
};
MAKEOVER_COMPONENT(BindingProbe, Component) {
    // Optional() applies to the field chained just before it, here spare alone; anchor, data and
    // the targets inside entries stay required.
    type.Field("anchor", &BindingProbe::anchor)
        .Field("data", &BindingProbe::data)
        .Field("entries", &BindingProbe::entries)
        .Field("spare", &BindingProbe::spare)
        .Optional();
}

namespace {
// Every empty reference under one owner, as "<field>" paths ("m_Pieces[2]", "m_Entry.m_Clip").
void EmptyReferences(const TypeInfo& type, void* owner, const std::string& prefix,
                     std::vector<std::string>& out);

// Looks at one value by its kind and recurses with EmptyReferences: lists call back here for each
// element, records go back there for their own fields. `value` must point at storage of the kind
// `f` describes, since the void pointer carries no type to check against.
void EmptyIn(const FieldType& f, void* value, bool optional, const std::string& path,
             std::vector<std::string>& out) {
    switch (f.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (!optional && !f.getRef(value)) out.push_back(path);
            break;
        case FieldKind::AssetRef:
            if (!optional && !f.getAsset(value)) out.push_back(path);
            break;
        case FieldKind::List:
            // An empty list adds nothing, as it has no element that could be unbound. The elements
            // take over the list's optional flag, so an optional list may hold empty slots.
            for (size_t i = 0; i < f.size(value); ++i)
                EmptyIn(*f.element, f.at(value, i), optional, path + "[" + std::to_string(i) + "]", out);
            break;
        case FieldKind::Record:
            // The optional flag stops here: the fields of a record are judged by their own flags.
            // With the path "entries[1]" the prefix becomes "entries[1].", and its empty field is
            // reported as "entries[1].target".
            if (const TypeInfo* record = f.record()) EmptyReferences(*record, value, path + ".", out);
            break;
        // The remaining kinds hold no reference and so can't be empty in this sense.
        default:
            break;
    }
}

void EmptyReferences(const TypeInfo& type, void* owner, const std::string& prefix,
                     std::vector<std::string>& out) {
    // Each field's address is worked out from `owner`, so `owner` must be the object that `type`
    // describes.
    type.ForEachField([&](const FieldInfo& field) {
        EmptyIn(*field.type, field.address(owner), field.optional, prefix + field.name, out);
    });
}

// References a template leaves for the scene that places it, since they point outside the template.
struct OpenReference {
    // Compared whole with the `where` given to CheckTree, so a row excuses its field in that one
    // template only.
    const char* id;
    const char* type;
    // Compared with the full reported path, so a reference inside a list or record would need its
    // index and dots here too.
    const char* field;
};
constexpr OpenReference kOpenInTemplates[] = {
    {"templates/candy/puzzle", "Dazzlet::MatchGameManager", "CoinSpawner"},
    {"templates/candy/puzzle", "Dazzlet::MatchGameManager", "RenderCam"},
    {"templates/candy/puzzle", "Dazzlet::MatchGameManager", "Unlockable"},
    {"templates/candy/puzzle", "Dazzlet::MatchGameManager", "objectivepanel"},
    {"templates/candy/puzzle", "Dazzlet::DotsGrid", "UIDotParent"},
    {"templates/merge/puzzle", "MergeGame::MergeGameManager", "RenderCam"},
    {"templates/merge/puzzle", "MergeGame::MergeGameManager", "objectivepanel"},
    {"templates/merge/puzzle", "BoardFit", "Interface"},
    {"templates/candy_ui/coin_spawner", "UICoinSpawner", "targetPoint"},
    {"templates/ui/DialoguePanel", "DialogManager", "m_GameManger"},
    {"templates/ui/DialoguePanel", "PortraitLikeness", "Source"},
};

// The scene is checked as "scenes/Game", which no row has as its id. Nothing is excused there, and
// a reference left open in a template must be bound once the scene has placed it.
bool LeftOpen(const std::string& where, const std::string& type, const std::string& field) {
    for (const OpenReference& open : kOpenInTemplates) {
        if (where == open.id && type == open.type && field == open.field) return true;
    }
    return false;
}

// "<where>: <object path>, component '<type>', field '<field>' is empty" for every object under root.
void CheckTree(const std::string& where, GameObject* root, std::vector<std::string>& failures) {
    // An explicit stack instead of recursion. Nothing here asks whether an object is active, so
    // the references of hidden objects count as well.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (const auto& c : go->components()) {
            // typeid of the dereferenced component gives its most derived type, so the fields of
            // the actual class are checked and not just those of Component. Types that are not
            // registered have no field list and are skipped.
            const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*c)));
            if (!type) continue;
            std::vector<std::string> empty;
            // The cast fixes which pointer is handed over before void* drops the type; from there
            // on the compiler can't adjust the address any more.
            EmptyReferences(*type, static_cast<Component*>(c.get()), "", empty);
            for (const std::string& field : empty) {
                if (LeftOpen(where, type->name, field)) continue;
                failures.push_back(where + ": " + go->Path() + ", component '" + type->name + "', field '" +
                                   field + "' is empty");
            }
        }
        for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
    }
}

// The world is a member, so it exists before the constructor body points its asset database at the
// authored and the cooked files. Build one before loading anything.
struct Content {
    TestWorld w;
    Content() {
        AudioDevice::Get().UseRecording();
        AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                              fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    }
};

void Report(const std::vector<std::string>& failures) {
    // ADD_FAILURE does not end the test, so a single run names every empty field.
    for (const std::string& f : failures) ADD_FAILURE() << f;
}
}  // namespace

TEST(SceneBindingTest, ReportsEveryEmptyReferenceButTheOptionalOnes) {
    TestWorld w;
    GameObject* root = GameObject::New("Root");
    auto* probe = root->AddComponent<BindingProbe>();
    // One element is bound and one left empty, which shows that only the empty one is reported and
    // that its index is right.
    probe->entries.resize(2);
    probe->entries[0].target = root;
    std::vector<std::string> failures;
    CheckTree("scenes/Probe", root, failures);
    // The vectors are compared in order, so this also holds the order of the reports: fields as
    // registered, list elements by index. The empty spare must not appear.
    EXPECT_EQ(failures,
              (std::vector<std::string>{
                  "scenes/Probe: Root, component 'BindingProbe', field 'anchor' is empty",
                  "scenes/Probe: Root, component 'BindingProbe', field 'data' is empty",
                  "scenes/Probe: Root, component 'BindingProbe', field 'entries[1].target' is empty",
              }));
    probe->anchor = root->transform();
    // A bare Asset will do, since the check only asks whether the pointer is set.
    probe->data = std::make_shared<Asset>();
    probe->entries[1].target = root;
    failures.clear();
    // spare is still empty in this second pass, so an empty list of failures means that only the
    // required fields counted.
    CheckTree("scenes/Probe", root, failures);
    EXPECT_TRUE(failures.empty());
}

TEST(SceneBindingTest, GameSceneBindsEveryReference) {
    Content c;
    Scene* scene = SceneFile::Load(c.w.world(), "Game");
    // Has to stop the test here, as the loop below goes through the scene pointer.
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> failures;
    for (GameObject* root : scene->GetRootGameObjects()) CheckTree("scenes/Game", root, failures);
    Report(failures);
}

TEST(SceneBindingTest, EveryTemplateBindsEveryReference) {
    const fs::path dir = fs::path(MAKEOVER_SOURCE_DIR) / "content" / "templates";
    std::vector<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // "content/templates/ui/DialoguePanel.json" becomes "templates/ui/DialoguePanel".
        // generic_string gives forward slashes on every platform, which the ids in
        // kOpenInTemplates rely on.
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            ids.push_back("templates/" +
                          fs::relative(entry.path(), dir).replace_extension().generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the failures in the same order from
    // run to run.
    std::sort(ids.begin(), ids.end());
    // With no template found the loop would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(ids.empty());
    std::vector<std::string> failures;
    for (const std::string& id : ids) {
        // Rebuilt for each template and destroyed at the end of the pass, so each one is loaded
        // into a world of its own.
        Content c;
        std::shared_ptr<Prefab> prefab = Prefab::Load(id);
        // A template that fails to load is noted and the loop goes on, so it doesn't hide the
        // faults of those after it.
        if (!prefab || !prefab->root()) {
            failures.push_back(id + ": does not load");
            continue;
        }
        // The template as authored, before any code of a copy could fill a field in.
        CheckTree(id, prefab->root(), failures);
    }
    Report(failures);
}
