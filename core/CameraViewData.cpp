/*
 * Registers the fields of a camera placement by name, so that content data can fill them.
 */
#include "core/CameraViewData.h"

#include "platform/core/Reflect.h"

MAKEOVER_ASSET(CameraViewData, Asset) {
    type.Field("ViewType", &CameraViewData::ViewType);
    type.Field("ViewPosition", &CameraViewData::ViewPosition);
    type.Field("ViewRotation", &CameraViewData::ViewRotation);
    type.Field("FieldOfView", &CameraViewData::FieldOfView);
}
