#pragma once
// A pressable control: a click (press and release over it, no drag in between) while interactable
// runs its onClick handlers: the authored calls, then the code-added ones.
#include <vector>

#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

template <class T>
class TypeBuilder;

class Button : public Selectable, public PointerClickHandler {
public:
    Button() : onClick(&m_onClickCalls) {}

    UiEvent onClick;

    // Runs the handlers as a click would (when interactable); for scripts and tests.
    void Press();

    void OnPointerClick(PointerEventData& e) override;

    const std::vector<UiCall>& authoredCalls() const { return m_onClickCalls; }
    static void Describe(TypeBuilder<Button>& type);

private:
    std::vector<UiCall> m_onClickCalls;
};
