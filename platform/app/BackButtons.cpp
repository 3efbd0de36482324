/*
 * Finds the buttons once, then presses the first interactable one in the priority order of the
 * name list, so one back press does one thing.
 */
#include "platform/app/BackButtons.h"

#include <string>
#include <vector>

#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr const char* kBackButtons[] = {"Close", "PuzzleBackButton", "HomeButton"};
}  // namespace

bool BackButtons::Press() {
    const std::vector<Button*> buttons = FindObjectsOfType<Button>();
    // Names are the outer loop so that their order decides, not the order the buttons were found
    // in.
    for (const char* name : kBackButtons) {
        for (Button* button : buttons) {
            if (button->gameObject()->name() == name && UiSystem::IsInteractable(button->gameObject())) {
                button->Press();
                return true;
            }
        }
    }
    return false;
}
