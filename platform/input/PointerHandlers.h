#pragma once
// Interfaces a component implements to receive pointer events; the event system finds them on the
// object under the pointer or its nearest ancestor that has them.
//   press   the object under the pointer when it goes down
//   enter   every object from the one under the pointer up its parents, as the pointer reaches it
//   leave   the same, as the pointer leaves it (a finger that lifts leaves everything)
//   release the object that received the press, wherever the pointer is now
//   click   that object too, when the release happens over it and no drag took the gesture over
#include "platform/input/PointerEventData.h"

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerPress(PointerEventData& e) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerLeaveHandler {
public:
    virtual ~PointerLeaveHandler() = default;
    virtual void OnPointerLeave(PointerEventData& e) = 0;
};

class PointerReleaseHandler {
public:
    virtual ~PointerReleaseHandler() = default;
    virtual void OnPointerRelease(PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// A drag of the nearest handler above the pressed object. Once the pointer has moved past the drag
// threshold, the drag begins; if the dragged object is not the pressed one, the pressed one gets its
// release at that moment and no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // At the press, before any movement (a scroll view stops its glide here).
    virtual void OnDragCandidate(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
