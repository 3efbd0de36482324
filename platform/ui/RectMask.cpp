/*
 * Registers the mask with reflection; it has no fields.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(RectMask, Component) {}
