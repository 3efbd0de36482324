/*
 * Joins the parts of the place that are set, from object down to field, and puts the reason after
 * a colon; without a place the reason stands alone.
 */
#include "platform/content/ContentError.h"

std::string ContentError::Describe() const {
    std::string place;
    auto add = [&](const std::string& part) {
        if (!place.empty()) place += ", ";
        place += part;
    };
    if (!object.empty()) add(object);
    if (!component.empty()) add("component '" + component + "'");
    if (!field.empty()) add("field '" + field + "'");
    return place.empty() ? why : place + ": " + why;
}
