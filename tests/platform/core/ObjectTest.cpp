/*
 * Covers the life and lookup of objects: when a Ref turns null compared with when the object is
 * really freed, how Instantiate copies fields and redirects references, how paths and component
 * queries treat inactive objects, and what outlives a scene. Probe and Linker are registered for
 * reflection below, which gives their members the names used at run time. Destruction has two
 * stages in these tests: Destroy hides the object at once, and the next Step releases it.
 */
#include <gtest/gtest.h>

#include "platform/core/FindObjects.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "tests/support/TestWorld.h"

namespace {
class Probe : public Component {
public:
    int hits = 0;
    bool destroyed = false;
    void OnDestroy() override { destroyed = true; }
    void Ping() { ++hits; }
};

class Linker : public Component {
public:
    int count = 3;
    std::string label = "x";
    std::vector<float> weights;
    Ref<GameObject> child;           // points inside the template
    Ref<Probe> probe;                // points inside the template
    Ref<GameObject> outside;         // points outside: kept as is
    std::vector<Ref<Probe>> probes;  // references inside a list are remapped too
};
}  // namespace

// Registers the name that SendMessage is given as a string further down; the C++ method name alone
// could not be found at run time.
MAKEOVER_COMPONENT(Probe, Component) {
    type.Method("Ping", &Probe::Ping);
}
MAKEOVER_COMPONENT(Linker, Component) {
    type.Field("count", &Linker::count)
        .Field("label", &Linker::label)
        .Field("weights", &Linker::weights)
        .Field("child", &Linker::child)
        .Field("probe", &Linker::probe)
        .Field("outside", &Linker::outside)
        .Field("probes", &Linker::probes);
}

TEST(ObjectTest, RefReadsNullAtOnceButObjectLivesToEndOfFrame) {
    TestWorld w;
    GameObject* go = GameObject::New("Doomed");
    Probe* probe = go->AddComponent<Probe>();
    Ref<GameObject> objectRef(go);
    Ref<Probe> probeRef(probe);
    ASSERT_TRUE(objectRef && probeRef);

    Destroy(go);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(objectRef == nullptr);
    // Still owned by the scene, and not yet told, until the frame ends.
    EXPECT_EQ(w.scene().objectCount(), 1u);
    // Reading through the raw pointer is still valid here, since the object is released only by
    // the Step below. After that, the checks use only the scene and the Ref.
    EXPECT_FALSE(probe->destroyed);

    w.Step();
    EXPECT_EQ(w.scene().objectCount(), 0u);
    EXPECT_FALSE(objectRef);
}

TEST(ObjectTest, DestroyingAComponentKeepsItsObject) {
    TestWorld w;
    GameObject* go = GameObject::New("Keep");
    Probe* probe = go->AddComponent<Probe>();
    Destroy(probe);
    // Lookups stop returning the component at once, before the frame has ended.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    w.Step();
    EXPECT_EQ(go->components().size(), 1u);  // the transform
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST(ObjectTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    TestWorld w;
    GameObject* elsewhere = GameObject::New("Elsewhere");
    GameObject* prefab = GameObject::New("Piece");
    GameObject* child = GameObject::New("Glow", prefab->transform());
    Probe* childProbe = child->AddComponent<Probe>();
    auto* linker = prefab->AddComponent<Linker>();
    linker->count = 7;
    linker->label = "candy";
    linker->weights = {0.5f, 2.0f};
    linker->child = child;
    linker->probe = childProbe;
    linker->outside = elsewhere;
    // The same probe twice, so that the copy must redirect each element of the list and not just
    // the first.
    linker->probes = {childProbe, childProbe};
    child->SetActive(false);

    // Takes a component but copies its whole object with the children, and returns the matching
    // component of the copy. Both copies are made from the original, so both are named
    // "Piece(Clone)".
    Linker* a = Instantiate(linker);
    Linker* b = Instantiate(linker);
    for (Linker* copy : {a, b}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, linker);
        EXPECT_EQ(copy->gameObject()->name(), "Piece(Clone)");
        EXPECT_EQ(copy->count, 7);
        EXPECT_EQ(copy->label, "candy");
        EXPECT_EQ(copy->weights, (std::vector<float>{0.5f, 2.0f}));
        // The child keeps its plain name, as only the root gets the suffix, and Find reaches it
        // although it is inactive.
        GameObject* copiedChild = copy->transform()->Find("Glow")->gameObject();
        EXPECT_EQ(copy->child.Get(), copiedChild);
        EXPECT_EQ(copy->probe.Get(), copiedChild->GetComponent<Probe>());
        EXPECT_EQ(copy->probes[1].Get(), copiedChild->GetComponent<Probe>());
        EXPECT_EQ(copy->outside.Get(), elsewhere);
        EXPECT_FALSE(copiedChild->activeSelf());
    }
    // Each copy refers to its own child, and the check after this one shows that the template
    // still refers to its original.
    EXPECT_NE(a->child.Get(), b->child.Get());
    EXPECT_EQ(linker->child.Get(), child);
}

TEST(ObjectTest, PathsAndComponentQueries) {
    TestWorld w;
    GameObject* root = GameObject::New("Canvas");
    GameObject* menu = GameObject::New("Menu", root->transform());
    GameObject* play = GameObject::New("Play", menu->transform());
    Probe* probe = play->AddComponent<Probe>();

    EXPECT_EQ(play->Path(), "Canvas/Menu/Play");
    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play"), play);
    // A leading slash is accepted here, while Transform::Find takes a path relative to the
    // transform it is called on.
    EXPECT_EQ(w.scene().FindByPath("/Canvas/Menu"), menu);
    EXPECT_EQ(root->transform()->Find("Menu/Play"), play->transform());
    EXPECT_EQ(root->transform()->Find("Menu/Nope"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), probe);
    // The search begins at the object itself, so it finds Play's own transform and not that of
    // Menu.
    EXPECT_EQ(probe->GetComponentInParent<Transform>(), play->transform());
    EXPECT_EQ(FindObjectOfType<Probe>(), probe);

    // Play stays active in itself, but an inactive ancestor is enough to hide it from these
    // lookups; passing true to GetComponentInChildren brings it back.
    menu->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), probe);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST(ObjectTest, SendMessageNeedsNoReceiver) {
    TestWorld w;
    GameObject* go = GameObject::New("Target");
    Probe* probe = go->AddComponent<Probe>();
    go->SendMessage("Ping");
    go->SendMessage("NobodyAnswers");
    EXPECT_EQ(probe->hits, 1);
    // A message without a receiver is ignored silently, unlike Invoke, which logs an unknown
    // method name.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST(ObjectTest, KeptObjectsSurviveSceneUnload) {
    TestWorld w;
    GameObject* kept = GameObject::New("Service");
    GameObject* gone = GameObject::New("Level");
    // Has to come before the unload: it moves the object into a scene of its own, so that
    // unloading the test scene no longer reaches it.
    w.world().DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept), goneRef(gone);
    w.world().UnloadScene(&w.scene());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
}
