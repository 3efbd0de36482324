#pragma once
// Clips everything below this object to its rectangle, for drawing and for pointer hits (a scroll
// view's viewport). The clip is the screen-aligned bounds of the rectangle.
#include "platform/core/Component.h"

class RectMask : public Component {};
