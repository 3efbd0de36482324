/*
 * Loads a small fixture scene into a fresh world before each SceneLoadTest case and compares the
 * resulting objects with what the content should produce: references, values, shared assets, wake
 * order and template copies. The lifecycle checks lean on the static counters and the snapshot
 * Board takes while waking, which SetUp clears before the load. Two further tests stand apart from
 * that fixture. One builds a scene only to check it and expects no trace of it in the world, the
 * other writes its own scene file to see which transform type "rect" yields.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/content/SceneFile.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Reflect.h"
#include "tests/platform/content/ContentFixture.h"
#include "tests/platform/content/ContentTestTypes.h"

namespace {
// A wrong path is recorded as a failure with the path in its message, but the test is not stopped
// and the caller receives null.
GameObject* At(Scene* scene, const char* path) {
    GameObject* go = scene->FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
}

// Compares each axis within 0.0001, since rotations and world positions pass through float
// arithmetic and seldom match to the last bit.
void ExpectNear(const vec3& a, const vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both resets must come before the load, because components wake inside SceneFile::Load;
        // clearing afterwards would erase the very results the tests read.
        Calls::Reset();
        Board::seen = {};
        scene = SceneFile::Load(w.world(), "Fixture");
        ASSERT_NE(scene, nullptr);
        board = At(scene, "Board")->GetComponent<Board>();
        ASSERT_NE(board, nullptr);
    }
    ContentWorld w;
    // Plain pointers to objects that live in the world above; they are usable only as long as that
    // world and its scene exist.
    Scene* scene = nullptr;
    Board* board = nullptr;
};
}  // namespace

TEST_F(SceneLoadTest, BindsReferencesByRelativeAndRootPaths) {
    GameObject* menu = At(scene, "Canvas/Menu");
    GameObject* tile0 = At(scene, "Board/Tiles/Tile0");
    GameObject* tile1 = At(scene, "Board/Tiles/Tile1");
    EXPECT_EQ(board->m_Tiles.Get(), At(scene, "Board/Tiles"));
    EXPECT_EQ(board->m_Menu.Get(), menu);
    EXPECT_EQ(board->m_Spinner.Get(), menu->GetComponent<Spinner>());
    EXPECT_EQ(board->m_Any.Get(), tile1->GetComponent<Spinner>());
    ASSERT_EQ(board->m_Cells.size(), 3u);
    EXPECT_EQ(board->m_Cells[0].Get(), tile0);
    EXPECT_EQ(board->m_Cells[1].Get(), tile1);
    // An empty reference keeps its place in the list: the size stays 3 and the last entry is null.
    // The log check at the end shows that this is not reported as a failure.
    EXPECT_EQ(board->m_Cells[2].Get(), nullptr);
    // Inside records, in a field and in a list.
    EXPECT_EQ(board->m_Main.Target.Get(), tile0);
    EXPECT_EQ(board->m_Main.Spin.Get(), menu->GetComponent<Spinner>());
    ASSERT_EQ(board->m_Slots.size(), 2u);
    EXPECT_EQ(board->m_Slots[0].Target.Get(), board->gameObject());
    EXPECT_EQ(board->m_Slots[1].Target.Get(), nullptr);
    EXPECT_FALSE(Log::Contains("Failed"));
}

TEST_F(SceneLoadTest, BindsValuesPlacementAndFlags) {
    EXPECT_EQ(board->m_Flavour, Flavour::BERRY);
    EXPECT_EQ(board->m_Other, Flavour::LEMON);
    // Green is 128 of 255, about 0.502, and the comparison is exact, so a rounded 0.5 would not
    // pass.
    EXPECT_EQ(board->m_Tint, Color(1, 128 / 255.0f, 0, 1));
    ExpectNear(board->m_Offset, {0.5f, -1, 2});
    // The two turns are compared by what they do to the x axis, because a quaternion and its
    // negation describe the same rotation while their components differ.
    ExpectNear(board->m_Turn * vec3(1, 0, 0), Math::Euler({0, 90, 0}) * vec3(1, 0, 0));
    EXPECT_EQ(board->m_Title, "Board");
    EXPECT_TRUE(board->m_On);
    EXPECT_FLOAT_EQ(board->m_Scale, 1.5f);
    EXPECT_EQ(board->m_Flavours, (std::vector<Flavour>{Flavour::MINT, Flavour::BERRY, Flavour::LEMON}));
    EXPECT_EQ(board->m_Colors,
              (std::vector<Color>{Color(0, 1, 0, 128 / 255.0f), Color(0.25f, 0.5f, 0.75f, 1)}));
    EXPECT_EQ(board->m_Main.Kind, Flavour::LEMON);
    EXPECT_EQ(board->m_Main.Tint, Color(1, 0, 0, 1));
    EXPECT_EQ(board->m_Slots[0].Kind, Flavour::MINT);
    EXPECT_EQ(board->m_Slots[1].Tint, Color(0, 0, 1, 0.5f));

    Transform* t = board->transform();
    ExpectNear(t->localPosition(), {1, 2, 3});
    ExpectNear(t->localScale(), {2, 2, 2});
    ExpectNear(t->localEulerAngles(), {0, 0, 90});

    // The cast proves the object was built with the subclass; a plain Transform would give null
    // here. Its own fields and the ordinary position are then both checked, as they are bound side
    // by side.
    auto* rect = dynamic_cast<TestRect*>(At(scene, "Canvas/Menu")->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition, vec2(10, 20));
    EXPECT_EQ(rect->sizeDelta, vec2(100, 50));
    ExpectNear(rect->localPosition(), {0, 1, 0});
    auto* frame = dynamic_cast<TestRect*>(At(scene, "Canvas/Frame")->transform());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sizeDelta, vec2(30, 40));
    ExpectNear(frame->localPosition(), {0, 0, 5});

    EXPECT_FALSE(At(scene, "Board/Tiles/Tile0")->activeSelf());
    // Being disabled does not keep a component from having its fields filled, so the speed is
    // checked as well.
    auto* disabled = At(scene, "Board/Tiles/Tile1")->GetComponent<Spinner>();
    EXPECT_FALSE(disabled->enabled());
    EXPECT_FLOAT_EQ(disabled->m_Speed, 3.5f);
}

TEST_F(SceneLoadTest, SharesEachAssetBetweenItsReferrers) {
    ASSERT_TRUE(board->m_Day && board->m_Item);
    const TestDay& day = *board->m_Day;
    EXPECT_EQ(day.id, "data/days/day_01");
    EXPECT_EQ(day.Index, 4);
    ASSERT_EQ(day.Entries.size(), 2u);
    ASSERT_EQ(day.Entries[0].Extras.size(), 2u);
    // Comparing shared pointers compares addresses, so these lines demand one and the same object
    // for each referrer, not merely equal contents.
    EXPECT_EQ(day.Entries[0].Item, board->m_Item);
    EXPECT_EQ(day.Entries[0].Extras[1], board->m_Item);
    EXPECT_EQ(day.Entries[1].Item, day.Entries[0].Extras[0]);
    EXPECT_EQ(board->m_Item->Kind, Flavour::MINT);
    // 255 is the largest value a uint8_t holds, so this checks the top of the range.
    EXPECT_EQ(board->m_Item->Tier, 255);

    // The list's declared type is TestItem; the cast shows that the asset was created as the more
    // derived type, and that its inherited fields were bound too.
    auto berry = std::dynamic_pointer_cast<TestSpecialItem>(day.Entries[1].Item);
    ASSERT_NE(berry, nullptr);
    EXPECT_TRUE(berry->Sparkles);
    EXPECT_EQ(berry->Kind, Flavour::BERRY);
    EXPECT_EQ(berry->Next, board->m_Item);
    EXPECT_EQ(w.db.Load<TestItem>("data/items/mint"), board->m_Item);

    // Records inside the component share the same assets; loader-backed kinds bind by id too.
    EXPECT_EQ(board->m_Main.Items, std::vector<std::shared_ptr<TestItem>>{board->m_Item});
    EXPECT_EQ(board->m_Slots[1].Items, (std::vector<std::shared_ptr<TestItem>>{berry, board->m_Item}));
    ASSERT_EQ(board->m_Pictures.size(), 2u);
    ASSERT_NE(board->m_Pictures[0], nullptr);
    EXPECT_EQ(board->m_Pictures[0]->width, 64);
    EXPECT_EQ(board->m_Pictures[0]->id, "art/candy/blue");
    // A picture that is absent leaves a null in its slot, so later entries would keep their
    // positions.
    EXPECT_EQ(board->m_Pictures[1], nullptr);
}

TEST_F(SceneLoadTest, AwakeSeesEveryObjectCreatedAndEveryFieldBound) {
    EXPECT_TRUE(Board::seen.woke);
    EXPECT_TRUE(Board::seen.fieldsBound);
    // Menu's Spinner comes after Board in the file, yet its field was already set when Board woke.
    EXPECT_TRUE(Board::seen.menuSpinnerAwake);
    // The seven are Board, Tiles, Tile0, Tile1, Canvas, Menu and Frame. The next line compares
    // with the count after loading, so nothing was added once Board had woken.
    EXPECT_EQ(Board::seen.objectsInScene, 7u);
    EXPECT_EQ(Board::seen.objectsInScene, scene->objectCount());
    // Board and both spinners (a disabled component still wakes); the template's Piece never does.
    EXPECT_EQ(Calls::awake, 3);
    // Start waits for the first step of the world. Only Board counts its Start, so one step brings
    // the counter to 1 even though three components woke.
    EXPECT_EQ(Calls::start, 0);
    w.Step();
    EXPECT_EQ(Calls::start, 1);
}

TEST_F(SceneLoadTest, TemplateCopiesPointIntoThemselves) {
    ASSERT_NE(board->m_PiecePrefab, nullptr);
    EXPECT_EQ(w.db.Load<Prefab>("templates/piece"), board->m_PiecePrefab);
    GameObject* original = board->m_PiecePrefab->root();
    ASSERT_NE(original, nullptr);
    // The template's own flag is on while the hierarchy holds it inactive, so a copy placed in a
    // live scene can be active at once without changing that flag.
    EXPECT_TRUE(original->activeSelf());
    EXPECT_FALSE(original->activeInHierarchy());
    // Loading the scene has already woken components, so the checks below count from this figure:
    // two copies with one Piece each add exactly 2.
    int awakeBefore = Calls::awake;

    // By the field the scene set, and by id.
    GameObject* copies[] = {Instantiate(board->m_PiecePrefab, board->transform()),
                            Instantiate(Prefab::Load("templates/piece"), vec3(4, 0, 0), quat(1, 0, 0, 0))};
    EXPECT_EQ(Calls::awake, awakeBefore + 2);
    for (GameObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_STRNE(copy->scene()->name().c_str(), Prefab::kSceneName);
        auto* piece = copy->GetComponent<Piece>();
        ASSERT_NE(piece, nullptr);
        // References inside the template must be redirected to the matching objects of the copy.
        // Pointing at the template's own Glow would let a change to one copy reach the template.
        EXPECT_EQ(piece->m_Glow.Get(), copy->transform()->Find("Glow")->gameObject());
        EXPECT_EQ(piece->m_Sprite.Get(),
                  copy->transform()->Find("Sprite")->gameObject()->GetComponent<PieceSprite>());
        EXPECT_EQ(piece->m_Root.Get(), copy);
        EXPECT_FALSE(piece->m_Glow->activeSelf());
        // Assets, unlike objects, are shared: the copy holds the same item the scene's Board does.
        EXPECT_EQ(piece->m_Item, board->m_Item);
        EXPECT_EQ(piece->m_Value, 3);
        // The same redirection has to reach references held in records within a list, not only
        // direct fields.
        ASSERT_EQ(piece->m_Parts.size(), 2u);
        EXPECT_EQ(piece->m_Parts[0].Target.Get(), piece->m_Glow.Get());
        EXPECT_EQ(piece->m_Parts[1].Target.Get(), copy->transform()->Find("Sprite")->gameObject());
        EXPECT_EQ(piece->m_Parts[1].Items,
                  std::vector<std::shared_ptr<TestItem>>{board->m_Slots[1].Items[0]});
    }
    // Each copy has a Glow of its own, so the two cannot affect each other through it.
    EXPECT_NE(copies[0]->GetComponent<Piece>()->m_Glow.Get(), copies[1]->GetComponent<Piece>()->m_Glow.Get());
    EXPECT_EQ(copies[0]->transform()->parent(), board->transform());
    ExpectNear(copies[1]->transform()->position(), {4, 0, 0});

    // A template that did not load gives nothing, and says so.
    EXPECT_EQ(Instantiate(Prefab::Load("templates/none")), nullptr);
    EXPECT_TRUE(Log::Contains("Failed to load template 'templates/none.json': the file does not exist."));
    EXPECT_TRUE(Log::Contains("Failed to instantiate 'none'"));

    // The template itself stays out of play.
    w.Step();
    EXPECT_EQ(Calls::awake, awakeBefore + 2);
    EXPECT_FALSE(original->GetComponent<Piece>()->isActiveAndEnabled());
}

TEST(SceneCheckTest, BuildsAndDiscardsWithoutWaking) {
    ContentWorld w;
    // The counters are static and may still hold the wakes of an earlier test in this process.
    Calls::Reset();
    std::string message;
    EXPECT_TRUE(SceneFile::Check(w.world(), "Fixture", message)) << message;
    EXPECT_EQ(Calls::awake, 0);
    // The checked scene must not remain findable, and the scene that was active before must still
    // be active.
    EXPECT_EQ(w.world().FindScene("Fixture"), nullptr);
    EXPECT_EQ(w.world().activeScene(), &w.scene());
}

// "rect" stands for the UI's RectTransform; this binary has no UI, so a stand-in takes the name.
namespace {
class FakeRect : public Transform {
public:
    vec2 size{0};
};
void FillFakeRect(TypeBuilder<FakeRect>& type) {
    type.Field("size", &FakeRect::size);
}
[[maybe_unused]] const bool g_fakeRect = TypeRegistry::Find("RectTransform") == nullptr &&
                                         reflect_detail::RegisterType<FakeRect, Transform>(
                                             "RectTransform", TypeInfo::Kind::Component, &FillFakeRect);
}  // namespace

TEST(SceneRectTest, RectBuildsTheRectTransformType) {
    const TypeInfo* rectType = TypeRegistry::Find("RectTransform");
    if (!rectType || rectType->type != typeid(FakeRect)) GTEST_SKIP() << "the real RectTransform is linked";
    // The process id keeps test runs going on at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("content_tests_rect_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    {
        std::ofstream(dir / "scenes/Ui.json")
            << R"({"objects": [{"name": "Panel", "rect": {"size": [300, 40], "scale": [2, 2, 2]}}]})";
    }
    ContentWorld w(dir);
    Scene* scene = SceneFile::Load(w.world(), "Ui");
    ASSERT_NE(scene, nullptr);
    auto* rect = dynamic_cast<FakeRect*>(scene->FindByPath("Panel")->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->size, vec2(300, 40));
    ExpectNear(rect->localScale(), {2, 2, 2});
    std::filesystem::remove_all(dir);
}
