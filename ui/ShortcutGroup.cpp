/*
 * Runs a button that unfolds a row of shortcuts, and keeps the row, the button's colour and the
 * shortcuts in step. Show and Hide bring the group itself in and out, while Open and Close act on
 * its row; both Show and Hide go through Close, so a group that comes up or leaves has its row
 * folded. A press only reaches the handler given to AddListener, which decides whether to open or
 * close.
 */
#include "ui/ShortcutGroup.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "ui/OpenItemButton.h"

MAKEOVER_COMPONENT(ShortcutGroup, Component) {
    type.Field("Shortcuts", &ShortcutGroup::Shortcuts)
        .Field("Row", &ShortcutGroup::Row)
        .Field("Image", &ShortcutGroup::Image)
        .Field("DefaultColor", &ShortcutGroup::DefaultColor)
        .Field("OpenColor", &ShortcutGroup::OpenColor)
        .Method("Open", &ShortcutGroup::Open)
        .Method("Close", &ShortcutGroup::Close)
        .Method("Hide", &ShortcutGroup::Hide);
}

bool ShortcutGroup::HasShortcuts() const {
    return std::any_of(Shortcuts.begin(), Shortcuts.end(),
                       [](const Ref<OpenItemButton>& s) { return s && s->IsActive; });
}

bool ShortcutGroup::IsOpen() const {
    // The row can keep its own flag while the group or something above it is inactive, so both are
    // asked.
    return Row && Row->activeSelf() && gameObject()->activeInHierarchy();
}

bool ShortcutGroup::Contains(const OpenItemButton* shortcut) const {
    // Counts the shortcuts that may not be shown as well: this tells who a shortcut belongs to,
    // not whether it is visible.
    return std::any_of(Shortcuts.begin(), Shortcuts.end(),
                       [&](const Ref<OpenItemButton>& s) { return s.Get() == shortcut; });
}

void ShortcutGroup::Show(float deltaTime) {
    // Comes before the tests below, so a group that is already up still folds its row.
    Close();
    if (!HasShortcuts()) {
        gameObject()->SetActive(false);
        return;
    }
    if (gameObject()->activeSelf()) return;  // already up: it stays where it is
    gameObject()->SetActive(true);
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<CanvasGroup>();
    if (m_CanvasGroup) {
        // The start values are set at once and only the tweens wait, so the group stays unseen
        // during the delay instead of flashing at full size.
        m_CanvasGroup->alpha = 0;
        FadeTo(m_CanvasGroup.Get(), 1, 0.1f).SetDelay(deltaTime);
    }
    transform()->SetLocalScale(vec3(0));
    ScaleTo(transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(deltaTime);
}

void ShortcutGroup::Hide() {
    Close();
    gameObject()->SetActive(false);
}

void ShortcutGroup::Open() {
    if (Row) {
        // The row unfolds from its group's side as its shortcuts pop in.
        Row->SetActive(true);
        // Close leaves a running unfold alone, so a quick close and reopen would otherwise have
        // two tweens working on the same scale.
        Tweens::Kill(Row->transform());
        Row->transform()->SetLocalScale(vec3(0.4f, 0.4f, 1));
        ScaleTo(Row->transform(), 1.0f, 0.15f).SetEase(Ease::OutQuad);
    }
    if (Image) Image->color = OpenColor;
    float delay = 0;
    for (const auto& shortcut : Shortcuts) {
        if (!shortcut) continue;
        // Hidden before the test, so one that may no longer be shown does not linger in the row.
        shortcut->Hide();
        if (!shortcut->IsActive) continue;
        shortcut->Show(delay);
        // Only the shortcuts shown add to the delay: with the second of four inactive, the others
        // start at 0, 0.03 and 0.06.
        delay += 0.03f;  // they pop in one after another along the row
    }
}

void ShortcutGroup::Close() {
    for (const auto& shortcut : Shortcuts) {
        if (shortcut) shortcut->Hide();
    }
    if (Row) Row->SetActive(false);
    if (Image) Image->color = DefaultColor;
}

void ShortcutGroup::AddListener(std::function<void(ShortcutGroup*)> onButtonClick) {
    if (!m_Button) m_Button = GetComponent<::Button>();
    if (!m_Button) return;
    m_Button->onClick.RemoveAllListeners();
    Ref<ShortcutGroup> self(this);
    // The handler tests its Ref at the moment of the press instead of relying on a plain this.
    m_Button->onClick.AddListener([self, onButtonClick = std::move(onButtonClick)] {
        if (self && onButtonClick) onButtonClick(self.Get());
    });
}
