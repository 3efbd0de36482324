/*
 * Registers the ripple component, which adds no fields of its own.
 */
#include "merge/MergeTouchAnimation.h"

#include "platform/core/Reflect.h"

using MergeGame::MergeTouchAnimation;

MAKEOVER_COMPONENT(MergeTouchAnimation, Component) {}
