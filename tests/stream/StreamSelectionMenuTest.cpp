/*
 * Shows a list of streams on a menu with a fixed row of entry buttons and checks which entries
 * appear and what a press reports. MenuFixture builds a menu with four entries inside a TestWorld,
 * and its Recorder handler appends each pressed stream type to one vector. A test calls Show with
 * streams and a handler, presses entry buttons, then compares that vector with the expected order.
 * The last test does the same with the prefab and stream data loaded from the content directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/StreamData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "stream/StreamPlayButton.h"
#include "stream/StreamSelectionMenu.h"
#include "tests/support/TestWorld.h"

namespace {
GameObject* NewRect(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::New(name, parent ? parent->transform() : nullptr, std::make_unique<RectTransform>());
}

std::shared_ptr<StreamData> Stream(StreamType type, const std::string& name) {
    auto data = std::make_shared<StreamData>();
    data->StreamType = type;
    data->StreamName = name;
    return data;
}

struct MenuFixture {
    // Declared first so that the world exists before the constructor body creates objects, and is
    // destroyed after the vectors below.
    TestWorld w;
    StreamSelectionMenu* menu = nullptr;
    // The same components as menu->StreamPlayButtons, index for index.
    std::vector<StreamPlayButton*> entries;
    std::vector<StreamType> pressed;
    MenuFixture() {
        GameObject* root = NewRect("StreamSelectionMenu");
        menu = root->AddComponent<StreamSelectionMenu>();
        for (int i = 0; i < 4; ++i) {
            GameObject* go = NewRect("Entry" + std::to_string(i), root);
            auto* entry = go->AddComponent<StreamPlayButton>();
            entry->m_Button = go->AddComponent<Button>();
            entry->m_NameText = NewRect("Name", go)->AddComponent<Label>();
            entry->m_PriceText = NewRect("Price", go)->AddComponent<Label>();
            // Set before any Show, so a test can tell whether Show overwrites the price.
            entry->m_PriceText->SetText("FREE");
            entry->m_IconImage = NewRect("Icon", go)->AddComponent<Image>();
            entries.push_back(entry);
            menu->StreamPlayButtons.emplace_back(entry);
        }
        // Each test starts from an inactive menu, so a menu found active afterwards was opened by
        // Show.
        root->SetActive(false);
        w.Step();
    }
    // The handler captures the fixture, so it must not be called after the fixture is gone.
    std::function<void(StreamType)> Recorder() {
        return [this](StreamType t) { pressed.push_back(t); };
    }
    // Valid for 0 to 3 only, as operator[] does no bounds check.
    bool Shown(int i) const { return entries[static_cast<size_t>(i)]->gameObject()->activeSelf(); }
};
}  // namespace

TEST(StreamSelectionMenuTest, OffersTheStreamsInOrderAndHidesTheSpareEntries) {
    MenuFixture f;
    f.menu->Show({Stream(StreamType::SALSA_DANCING, "Salsa"), Stream(StreamType::RUMBA_DANCING, "Rumba")},
                 f.Recorder());
    EXPECT_TRUE(f.menu->gameObject()->activeSelf());
    EXPECT_TRUE(f.Shown(0));
    EXPECT_TRUE(f.Shown(1));
    EXPECT_FALSE(f.Shown(2));
    EXPECT_FALSE(f.Shown(3));
    EXPECT_EQ(f.entries[0]->m_NameText->text, "Salsa");
    EXPECT_EQ(f.entries[1]->m_NameText->text, "Rumba");
    EXPECT_EQ(f.entries[0]->m_PriceText->text, "FREE");  // the authored label stays

    // Pressed in reverse order, so the result shows that each button carries its own stream: entry
    // 1 gives RUMBA first, then entry 0 gives SALSA.
    f.entries[1]->m_Button->Press();
    f.entries[0]->m_Button->Press();
    EXPECT_EQ(f.pressed, (std::vector<StreamType>{StreamType::RUMBA_DANCING, StreamType::SALSA_DANCING}));
    EXPECT_TRUE(f.menu->gameObject()->activeSelf());  // the caller hides it

    f.menu->Hide();
    EXPECT_FALSE(f.menu->gameObject()->activeSelf());
}

TEST(StreamSelectionMenuTest, ShowingAgainLeavesOnlyTheLatestHandlerAndStream) {
    MenuFixture f;
    std::vector<StreamType> first;
    f.menu->Show({Stream(StreamType::SALSA_DANCING, "Salsa")}, [&](StreamType t) { first.push_back(t); });
    f.menu->Show(
        {Stream(StreamType::HIPHOP_DANCING, "Hip Hop"), Stream(StreamType::SILLY_DANCING, "Silly Dance")},
        f.Recorder());
    f.entries[0]->m_Button->Press();
    f.entries[1]->m_Button->Press();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(f.pressed, (std::vector<StreamType>{StreamType::HIPHOP_DANCING, StreamType::SILLY_DANCING}));
    // Entry 0 was bound by both Show calls. A second listener left on it would make one press
    // report twice.
    EXPECT_EQ(f.entries[0]->m_Button->onClick.listenerCount(), 1u);

    // Without a handler a press does nothing.
    f.menu->Show({Stream(StreamType::RUMBA_DANCING, "Rumba")});
    f.entries[0]->m_Button->Press();
    // Still the two presses recorded above.
    EXPECT_EQ(f.pressed.size(), 2u);
}

TEST(StreamSelectionMenuTest, EmptyListOrMoreStreamsThanEntries) {
    MenuFixture f;
    f.menu->Show({}, f.Recorder());
    // An empty list still opens the menu, with all four entries hidden.
    EXPECT_TRUE(f.menu->gameObject()->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.Shown(i));

    std::vector<std::shared_ptr<StreamData>> many;
    // S0 to S5 for four entries, so S4 and S5 have no entry to go to.
    for (int i = 0; i < 6; ++i) many.push_back(Stream(StreamType::SALSA_DANCING, "S" + std::to_string(i)));
    many[2] = nullptr;  // a lookup that found nothing
    f.menu->Show(many, f.Recorder());
    EXPECT_TRUE(f.Shown(0));
    // A null stream hides the entry at its own index and does not shift the later ones: S3 stays
    // on entry 3.
    EXPECT_FALSE(f.Shown(2));
    EXPECT_TRUE(f.Shown(3));
    EXPECT_EQ(f.entries[3]->m_NameText->text, "S3");
}

// The authored menu with the authored streams.
TEST(StreamSelectionMenuTest, AuthoredMenuOffersTwoCatalogueStreams) {
    TestWorld w;
    auto& assets = AssetDatabase::Of(w.world());
    assets.SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                    std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    GameObject* copy = Instantiate(assets.Load<Prefab>("templates/stream/StreamSelectionMenu"));
    ASSERT_NE(copy, nullptr);
    auto* menu = copy->GetComponent<StreamSelectionMenu>();
    ASSERT_NE(menu, nullptr);
    // Fatal on a mismatch, because entries 0 and 1 are indexed below.
    ASSERT_EQ(menu->StreamPlayButtons.size(), 2u);
    auto hiphop = assets.Load<StreamData>("data/streams/hiphop_dancing");
    auto rumba = assets.Load<StreamData>("data/streams/rumba_dancing");
    ASSERT_TRUE(hiphop && rumba);
    std::vector<StreamType> pressed;
    // Hidden first, so the active check after Show does not depend on the state the prefab was
    // authored in.
    menu->Hide();
    menu->Show({hiphop, rumba}, [&](StreamType t) { pressed.push_back(t); });
    w.Step();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(menu->StreamPlayButtons[0]->m_NameText->text, "Hip Hop");
    EXPECT_EQ(menu->StreamPlayButtons[1]->m_NameText->text, "Rumba");
    EXPECT_EQ(menu->StreamPlayButtons[1]->m_PriceText->text, "FREE");
    menu->StreamPlayButtons[1]->m_Button->Press();
    EXPECT_EQ(pressed, std::vector<StreamType>{StreamType::RUMBA_DANCING});
}
