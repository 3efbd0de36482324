#pragma once
// Pointer input of one piece, turned into the three selection events every piece shares.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

namespace Dazzlet {

class Dot;

class DotTouchIO : public Component,
                   public PointerPressHandler,
                   public PointerEnterHandler,
                   public PointerReleaseHandler {
public:
    // From an accepted press until its release; one selection at a time on the whole board.
    static inline bool hasSelection = false;
    static inline Event<Dot*> SelectionStarted;
    static inline Event<Dot*> DotSelected;
    static inline Event<> SelectionEnded;

    Ref<Dot> dot;

    void Start() override;
    void OnPointerPress(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    // Delivered to the pressed piece wherever the pointer is.
    void OnPointerRelease(PointerEventData& e) override;

private:
    Dot* Piece();
    void Enter();
};

}  // namespace Dazzlet
