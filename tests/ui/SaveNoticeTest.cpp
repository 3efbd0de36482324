// The player is told once that progress cannot be saved, and only when it cannot.
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "ui/SaveNotice.h"
#include "ui/UIManager.h"

namespace {
// A memory store whose answer to CannotSave is picked by the test, so both cases run without a
// real storage failure.
class Store : public MemoryStore {
public:
    bool cannotSave = false;
    bool CannotSave() const override { return cannotSave; }
};
}  // namespace

TEST(SaveNoticeTest, SaysOnceThatProgressCannotBeSaved) {
    // The false pass proves that the message stays hidden when saving works, the true pass that it
    // appears when it does not.
    for (bool cannotSave : {false, true}) {
        TestWorld w;
        Store store;
        store.cannotSave = cannotSave;
        Prefs::Install(&store);
        GameObject* canvas = GameObject::New("Canvas", nullptr, std::make_unique<RectTransform>());
        auto* ui = canvas->AddComponent<UIManager>();
        GameObject* message =
            GameObject::New("Message", canvas->transform(), std::make_unique<RectTransform>());
        ui->m_Message = message;
        ui->m_MessageText = message->AddComponent<Label>();
        // Starts hidden, so a visible message later is the notice's doing.
        message->SetActive(false);
        canvas->AddComponent<SaveNotice>();

        // The three steps end 1 s before kNotBefore, then 1 s and 7 s after it: hidden, shown if
        // saving fails, hidden again.
        w.Step(SaveNotice::kNotBefore - 1);
        EXPECT_FALSE(message->activeSelf()) << "not under the splash screen";
        w.Step(2);
        EXPECT_EQ(message->activeSelf(), cannotSave);
        if (cannotSave) {
            EXPECT_EQ(ui->m_MessageText->text, "progress cannot be saved");
        }
        w.Step(6);
        EXPECT_FALSE(message->activeSelf()) << "shown for a while, then once only";
        // The store dies with this pass of the loop, so it is uninstalled first.
        Prefs::Install(nullptr);
    }
}
