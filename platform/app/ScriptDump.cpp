/*
 * Builds the state report of a script as one JSON object: the time, the interface elements that
 * can be tapped, then the registered fields in their order. Fields are kept as functions and
 * called at each Build(), so they report the state at that moment.
 */
#include "platform/app/ScriptDump.h"

#include <cmath>
#include <vector>

#include "platform/app/ScriptContext.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace {
struct NamedField {
    std::string name;
    ScriptDump::Field field;
};

// A function-local static, so fields can be added from static initialisers in other files.
std::vector<NamedField>& Fields() {
    static std::vector<NamedField> fields;
    return fields;
}

nlohmann::ordered_json Elements() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (!World::CurrentOrNull()) return out;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        GameObject* g = s->gameObject();
        if (!UiSystem::IsInteractable(g)) continue;
        vec2 pixel;
        std::string why;
        // The same test the tap command uses, so covered or off-screen elements are left out; the
        // reason is not needed here.
        if (!ScriptContext::TapPoint(g, pixel, why)) continue;
        const Label* label = g->GetComponentInChildren<Label>();
        nlohmann::ordered_json e;
        e["path"] = g->Path();
        e["text"] = label ? label->plainText() : "";
        e["x"] = std::lround(pixel.x);
        // Flipped back to the top-left origin, so x and y can be given to tap_at as they are.
        e["y"] = std::lround(PointerInput::ScreenHeight() - pixel.y);
        out.push_back(std::move(e));
    }
    return out;
}
}  // namespace

bool ScriptDump::AddField(const std::string& name, Field field) {
    for (auto& f : Fields()) {
        if (f.name == name) {
            // Assigned in place, so a replaced field keeps its position in the output.
            f.field = std::move(field);
            return true;
        }
    }
    Fields().push_back({name, std::move(field)});
    return true;
}

void ScriptDump::RemoveField(const std::string& name) {
    std::erase_if(Fields(), [&](const NamedField& f) { return f.name == name; });
}

// Returns a copy, which stays callable after the field is replaced or removed.
ScriptDump::Field ScriptDump::Find(const std::string& name) {
    for (const auto& f : Fields()) {
        if (f.name == name) return f.field;
    }
    return {};
}

nlohmann::ordered_json ScriptDump::Build() {
    nlohmann::ordered_json out;
    out["time"] = std::round(Time::time * 1000) / 1000;
    out["elements"] = Elements();
    // An empty function is written as null, since calling it would throw. A field named "time" or
    // "elements" overwrites the value set above.
    for (const auto& f : Fields()) out[f.name] = f.field ? f.field() : nullptr;
    return out;
}

std::string ScriptDump::Line() {
    return Build().dump();
}
