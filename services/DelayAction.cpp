/*
 * Runs actions after a delay, with two routines for each call on one shared component. The first
 * waits and runs the action; the second waits slightly longer and removes the entry from
 * ActiveActions. Cancelling looks the entry up by id, stops the first routine and erases the
 * entry, so the second later finds nothing and does no harm.
 */
#include "services/DelayAction.h"

#include <algorithm>
#include <exception>

#include "platform/core/FindObjects.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(DelayAction, Component) {}

DelayAction* DelayAction::Instance() {
    if (_instance) return _instance.Get();
    DelayAction* found = FindObjectOfType<DelayAction>();
    if (!found) found = GameObject::New("DelayAction")->AddComponent<DelayAction>();
    _instance = found;
    return found;
}

std::string DelayAction::Invoke(std::function<void()> action, float delayTime) {
    std::string id = NewGuidText();
    DelayAction* self = Instance();
    Coroutine handle = self->StartCoroutine(self->InvokeAction(action, delayTime));
    // InvokeAction took its own copy of the action above; moving it before that call would leave
    // the routine an empty function.
    self->ActiveActions.emplace_back(id, delayTime, std::move(action), handle);
    self->StartCoroutine(self->RemoveActionCoroutine(id, delayTime));
    return id;
}

void DelayAction::CancelInvoke(const std::string& id) {
    DelayAction* self = Instance();
    self->CancelInvokeAction(self->GetActionData(id));
}

void DelayAction::CancelAll() {
    DelayAction* self = Instance();
    // Each cancel erases from ActiveActions, so the loop walks a copy and looks up the live entry
    // by id.
    const std::vector<ActionData> snapshot = self->ActiveActions;
    for (const ActionData& entry : snapshot) {
        try {
            self->CancelInvokeAction(self->GetActionData(entry.Id));
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

ActionData* DelayAction::GetActionData(const std::string& id) {
    for (auto& entry : ActiveActions) {
        if (entry.Id == id) return &entry;
    }
    return nullptr;
}

void DelayAction::CancelInvokeAction(ActionData* actionData) {
    if (!actionData) return;
    StopCoroutine(actionData->coroutine);
    auto it = std::find_if(ActiveActions.begin(), ActiveActions.end(),
                           [&](const ActionData& e) { return &e == actionData; });
    if (it != ActiveActions.end()) ActiveActions.erase(it);
}

Routine DelayAction::InvokeAction(std::function<void()> action, float delayTime) {
    co_await WaitForSeconds{delayTime};
    if (action) action();
}

Routine DelayAction::RemoveActionCoroutine(std::string id, float delayTime) {
    // Removal also stops the action's routine, so it has to come later: a delay of 2 is cleaned up
    // after 2.01 seconds.
    co_await WaitForSeconds{delayTime + 0.01f};
    CancelInvokeAction(GetActionData(id));
}
