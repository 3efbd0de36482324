/*
 * Registers the fit modes and the setting for each axis by name; the component holds settings and
 * resizes nothing itself.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Reflect.h"

MAKEOVER_ENUM(FitMode, {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize},
              {"PreferredSize", FitMode::PreferredSize});

MAKEOVER_COMPONENT(ContentSizeFitter, Component) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}
