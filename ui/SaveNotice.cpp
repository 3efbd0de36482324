/*
 * Polls each frame until the notice is due, shows it through UIManager once, and from then on
 * leaves at the first test.
 */
#include "ui/SaveNotice.h"

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "ui/UIManager.h"

MAKEOVER_COMPONENT(SaveNotice, Component) {}

void SaveNotice::Update() {
    if (said || Time::time < kNotBefore || !Prefs::CannotSave()) return;
    UIManager* ui = UIManager::Instance.Get();
    // said stays false here, so the next frame tries again.
    if (!ui) return;
    ui->ShowMessage(Texts::Get(kText), 4);
    said = true;
}
