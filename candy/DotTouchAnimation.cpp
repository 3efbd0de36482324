/*
 * Registers the candy's touch ring, which adds no fields here.
 */
#include "candy/DotTouchAnimation.h"

#include "platform/core/Reflect.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(DotTouchAnimation, Component) {}

}  // namespace Dazzlet
