/*
 * Registers the overrides with reflection under their field names; the class's negative defaults
 * mean that a size nobody sets replaces nothing when layout reads the element.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(LayoutElement, Component) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("minWidth", &LayoutElement::minWidth);
    type.Field("minHeight", &LayoutElement::minHeight);
    type.Field("preferredWidth", &LayoutElement::preferredWidth);
    type.Field("preferredHeight", &LayoutElement::preferredHeight);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}
