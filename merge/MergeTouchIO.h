#pragma once
// Turns pointer events on a piece into the board's selection events. One drag at a time: the flag
// is shared by every piece, and a press during a drag is ignored.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

namespace MergeGame {

class MergeItem;

class MergeTouchIO : public Component,
                     public PointerPressHandler,
                     public PointerEnterHandler,
                     public PointerLeaveHandler,
                     public PointerReleaseHandler {
public:
    static inline bool hasSelection = false;
    static inline Event<MergeItem*> SelectionStarted;
    // During a drag the pointer is on this piece (also raised for the first piece).
    static inline Event<MergeItem*> DotSelected;
    static inline Event<MergeItem*> DotUnselected;
    static inline Event<> SelectionEnded;

    Ref<MergeItem> _mergeItem;

    void Start() override;
    void OnPointerPress(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerLeave(PointerEventData& e) override;
    // Reported to the piece the press began on, wherever the pointer is now.
    void OnPointerRelease(PointerEventData& e) override;

private:
    MergeItem* Item();
};

}  // namespace MergeGame
