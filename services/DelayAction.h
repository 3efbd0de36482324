#pragma once
// Calls an action later, by id; the waits run as routines of the one DelayAction in the scene.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

struct ActionData {
    std::string Id;
    float DelayTime = 0;
    std::function<void()> Action;
    Coroutine coroutine;

    ActionData() = default;
    ActionData(std::string id, float delayTime, std::function<void()> action, Coroutine routine)
        : Id(std::move(id)), DelayTime(delayTime), Action(std::move(action)), coroutine(routine) {}
};

class DelayAction : public Component {
public:
    // The held instance, else one found in the scene, else a new object "DelayAction" carrying one.
    static DelayAction* Instance();

    // The id of the pending call; the action never runs inside this call (at the earliest next frame).
    static std::string Invoke(std::function<void()> action, float delayTime = 0);
    static void CancelInvoke(const std::string& id);
    static void CancelAll();

    ActionData* GetActionData(const std::string& id);
    void CancelInvokeAction(ActionData* actionData);

    Routine InvokeAction(std::function<void()> action, float delayTime = 0);
    Routine RemoveActionCoroutine(std::string id, float delayTime = 0);

    std::vector<ActionData> ActiveActions;

private:
    static inline Ref<DelayAction> _instance;
};
