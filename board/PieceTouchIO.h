#pragma once
// Pointer input of one puzzle piece, turned into the selection events of its board. One drag at a
// time: the flag is shared by every piece of the board, and a press during a drag is ignored. Both
// boards use it through a thin type (Dazzlet::DotTouchIO, MergeGame::MergeTouchIO), which says
// when its puzzle seizes input; the events and the flag are the board's own (one set per Piece).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

template <class Piece>
class PieceTouchIO : public Component,
                     public PointerPressHandler,
                     public PointerEnterHandler,
                     public PointerLeaveHandler,
                     public PointerReleaseHandler {
public:
    // From an accepted press until its release.
    static inline bool hasSelection = false;
    static inline Event<Piece*> SelectionStarted;
    // During a drag the pointer is on this piece (also raised for the first piece) or has left it.
    static inline Event<Piece*> DotSelected;
    static inline Event<Piece*> DotUnselected;
    static inline Event<> SelectionEnded;

    void Start() override { m_piece = GetComponent<Piece>(); }

    void OnPointerPress(PointerEventData& e) override {
        if (InputSeized() || hasSelection || !DotSelected.HasSubscribers()) return;
        hasSelection = true;
        SelectionStarted.Invoke(PieceOf());
        // The pressed piece is offered to the drag at once.
        OnPointerEnter(e);
    }
    void OnPointerEnter(PointerEventData&) override {
        if (!InputSeized() && hasSelection) DotSelected.Invoke(PieceOf());
    }
    void OnPointerLeave(PointerEventData&) override {
        if (!InputSeized() && hasSelection) DotUnselected.Invoke(PieceOf());
    }
    // Delivered to the pressed piece wherever the pointer is.
    void OnPointerRelease(PointerEventData&) override {
        if (InputSeized() || !hasSelection) return;
        hasSelection = false;
        SelectionEnded.Invoke();
    }

protected:
    // While the puzzle seizes input (a win, a slide), every pointer event on a piece is ignored.
    virtual bool InputSeized() const = 0;

private:
    Piece* PieceOf() {
        if (!m_piece) m_piece = GetComponent<Piece>();
        return m_piece.Get();
    }

    Ref<Piece> m_piece;
};
