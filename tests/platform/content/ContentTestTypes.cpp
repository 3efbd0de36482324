/*
 * Gives the loader tests their bindable types: the calls here tie the field names content uses to
 * C++ members, and two registrations add a loader for pictures and a transform kind for "frame"
 * objects. Board records in a static what it could see at the moment it woke, and shared counters
 * tally wakes and starts. That state outlives a single world, so a test has to reset it before
 * loading, or it reads numbers left by an earlier one.
 */
#include "tests/platform/content/ContentTestTypes.h"

#include "platform/content/ObjectTreeBuilder.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

int TestPicture::loads = 0;
int Calls::awake = 0;
int Calls::start = 0;
BoardAwake Board::seen;

void Board::Awake() {
    ++Calls::awake;
    seen.woke = true;
    // One flag stands for six conditions, so a single unbound reference or a flavour other than
    // BERRY turns it false.
    seen.fieldsBound =
        m_Tiles && m_Menu && m_Spinner && m_Day && m_PiecePrefab && m_Flavour == Flavour::BERRY;
    seen.objectsInScene = gameObject()->scene()->objectCount();
    // Speed starts at 0 in the class, so a 1 here can only mean that the other component's fields
    // were filled before this Awake ran.
    seen.menuSpinnerAwake = m_Spinner && m_Spinner->m_Speed == 1;
}

namespace {
// Initialising this constant is what performs the registration; its value is not read afterwards,
// hence maybe_unused.
[[maybe_unused]] const bool g_pictureLoader = AssetDatabase::RegisterLoader(
    typeid(TestPicture),
    [](const std::string& id, AssetDatabase&, std::string& error) -> std::shared_ptr<Asset> {
        // Counted before the id is checked, so refused ids count as loads too.
        ++TestPicture::loads;
        if (id != "art/candy/blue") {
            error = "no such picture.";
            return nullptr;
        }
        auto picture = std::make_shared<TestPicture>();
        picture->width = 64;
        return picture;
    });
// Objects written with "frame" get a TestRect.
[[maybe_unused]] const bool g_frameKind = ObjectTreeBuilder::RegisterTransformKind<TestRect>("frame");
}  // namespace

void TestRect::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    // A plain Transform as the source has no rectangle fields; the cast then gives null and this
    // object keeps its own anchoredPosition and sizeDelta.
    if (auto* rect = dynamic_cast<const TestRect*>(&other)) {
        anchoredPosition = rect->anchoredPosition;
        sizeDelta = rect->sizeDelta;
    }
}

// LEMON is 7 although it is fourth in the list, so a value derived from list position would come
// out as 3 and be noticed.
MAKEOVER_ENUM(Flavour, {"NONE", Flavour::NONE}, {"MINT", Flavour::MINT}, {"BERRY", Flavour::BERRY},
              {"LEMON", Flavour::LEMON});

MAKEOVER_ASSET(TestItem, Asset) {
    type.Field("Name", &TestItem::Name);
    type.Field("Price", &TestItem::Price);
    type.Field("Kind", &TestItem::Kind);
    type.Field("Tier", &TestItem::Tier);
    type.Field("Next", &TestItem::Next);
}
// Only the added field is listed; Name, Kind, Next and the rest come from TestItem, named here as
// the base.
MAKEOVER_ASSET(TestSpecialItem, TestItem) {
    type.Field("Sparkles", &TestSpecialItem::Sparkles);
}
MAKEOVER_RECORD(TestEntry) {
    type.Field("Item", &TestEntry::Item);
    type.Field("Extras", &TestEntry::Extras);
}
MAKEOVER_ASSET(TestDay, Asset) {
    type.Field("Index", &TestDay::Index);
    type.Field("Entries", &TestDay::Entries);
}

MAKEOVER_RECORD(TestSlot) {
    type.Field("Target", &TestSlot::Target);
    type.Field("Spin", &TestSlot::Spin);
    type.Field("Kind", &TestSlot::Kind);
    type.Field("Tint", &TestSlot::Tint);
    type.Field("Items", &TestSlot::Items);
}

MAKEOVER_COMPONENT(Spinner, Component) {
    type.Field("m_Speed", &Spinner::m_Speed);
}
MAKEOVER_COMPONENT(PieceSprite, Component) {}
MAKEOVER_COMPONENT(Piece, Component) {
    type.Field("m_Glow", &Piece::m_Glow);
    type.Field("m_Sprite", &Piece::m_Sprite);
    type.Field("m_Root", &Piece::m_Root);
    type.Field("m_Item", &Piece::m_Item);
    type.Field("m_Parts", &Piece::m_Parts);
    type.Field("m_Value", &Piece::m_Value);
}
MAKEOVER_COMPONENT(Board, Component) {
    type.Field("m_Tiles", &Board::m_Tiles);
    type.Field("m_Menu", &Board::m_Menu);
    type.Field("m_Spinner", &Board::m_Spinner);
    type.Field("m_Any", &Board::m_Any);
    type.Field("m_Cells", &Board::m_Cells);
    type.Field("m_Day", &Board::m_Day);
    type.Field("m_Item", &Board::m_Item);
    type.Field("m_PiecePrefab", &Board::m_PiecePrefab);
    type.Field("m_Pictures", &Board::m_Pictures);
    type.Field("m_Main", &Board::m_Main);
    type.Field("m_Slots", &Board::m_Slots);
    type.Field("m_Flavours", &Board::m_Flavours);
    type.Field("m_Colors", &Board::m_Colors);
    type.Field("m_Flavour", &Board::m_Flavour);
    type.Field("m_Other", &Board::m_Other);
    type.Field("m_Tint", &Board::m_Tint);
    type.Field("m_Offset", &Board::m_Offset);
    type.Field("m_Turn", &Board::m_Turn);
    type.Field("m_Title", &Board::m_Title);
    type.Field("m_On", &Board::m_On);
    type.Field("m_Scale", &Board::m_Scale);
}
MAKEOVER_COMPONENT(TestRect, Transform) {
    type.Field("anchoredPosition", &TestRect::anchoredPosition);
    type.Field("sizeDelta", &TestRect::sizeDelta);
}
