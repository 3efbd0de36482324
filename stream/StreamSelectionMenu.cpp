/*
 * Fills its entries from a list of streams by position and reports presses through callbacks. Show
 * may be called again: it replaces the close handler and the handler of each entry it offers, so
 * earlier callbacks do not pile up. Pressing an entry leaves the menu open, while Close hides it
 * before calling onClose.
 */
#include "stream/StreamSelectionMenu.h"

#include "core/StreamData.h"
#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "stream/StreamPlayButton.h"

MAKEOVER_COMPONENT(StreamSelectionMenu, Component) {
    type.Field("StreamPlayButtons", &StreamSelectionMenu::StreamPlayButtons)
        .Field("CloseButton", &StreamSelectionMenu::CloseButton);
}

void StreamSelectionMenu::Show(const std::vector<std::shared_ptr<StreamData>>& streamDatas,
                               const std::function<void(StreamType)>& OnButtonClick,
                               const std::function<void()>& onClose) {
    gameObject()->SetActive(true);
    if (CloseButton) {
        CloseButton->gameObject()->SetActive(static_cast<bool>(onClose));
        CloseButton->onClick.RemoveAllListeners();
        Ref<StreamSelectionMenu> self(this);
        CloseButton->onClick.AddListener([self, onClose] {
            if (!self || !onClose) return;
            // Hidden first, so that onClose can show the menu again without having that undone
            // here.
            self->Hide();
            onClose();
        });
    }
    for (size_t i = 0; i < StreamPlayButtons.size(); ++i) {
        StreamPlayButton* entry = StreamPlayButtons[i].Get();
        if (!entry) continue;
        // A missing record is a lookup that found nothing: that entry is not offered.
        if (i >= streamDatas.size() || !streamDatas[i]) {
            entry->gameObject()->SetActive(false);
            continue;
        }
        const StreamData& stream = *streamDatas[i];
        entry->gameObject()->SetActive(true);
        entry->NameText(Texts::Get(stream.StreamName));
        // Copied out so that the handler does not depend on the stream record staying alive.
        const StreamType type = stream.StreamType;
        entry->AddListener([OnButtonClick, type] {
            if (OnButtonClick) OnButtonClick(type);
        });
    }
}

void StreamSelectionMenu::Hide() {
    gameObject()->SetActive(false);
}
