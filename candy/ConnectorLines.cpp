/*
 * Draws the dragged chain with pooled line segments. Each frame Update compares the number of
 * segments held with the chain length, borrows or returns the difference, then lets
 * DrawConnections rewrite the end points. Without a connection system or a pool, Update does
 * nothing.
 */
#include "candy/ConnectorLines.h"

#include "candy/ConnectionSystem.h"
#include "candy/Dot.h"
#include "candy/MatchGameManager.h"
#include "platform/content/Prefab.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Reflect.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(ConnectorLines, Component) {
    type.Field("linePrefab", &ConnectorLines::linePrefab);
}

void ConnectorLines::Start() {
    connectionSystem = FindObjectOfType<ConnectionSystem>();
    if (linePrefab && linePrefab->root())
        pool = std::make_unique<PrefabPool>(linePrefab->root(), gameObject(), 5);
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) RenderCam = manager->RenderCam;
}

void ConnectorLines::Update() {
    if (!connectionSystem || !pool) return;
    const std::vector<Ref<Dot>>& chain = connectionSystem->activeConnections;
    while (activeLines.size() < chain.size()) {
        GameObject* segment = pool->Get();
        auto* line = segment ? segment->GetComponent<LineRenderer>() : nullptr;
        if (!line) return;
        activeLines.emplace_back(line);
    }
    while (chain.size() < activeLines.size()) ReturnLine(activeLines[0].Get());
    // It does not matter that a shrinking chain gives back its front segment, because the
    // remaining ones are assigned to candies afresh here.
    if (!chain.empty()) DrawConnections(chain);
}

void ConnectorLines::DrawConnections(const std::vector<Ref<Dot>>& connections) {
    const size_t count = std::min(connections.size(), activeLines.size());
    // For three candies, segment 0 joins the first and second, segment 1 the second and third, and
    // segment 2 runs from the third to the pointer, set after the loop.
    for (size_t i = 0; i < count; ++i) {
        LineRenderer* line = activeLines[i].Get();
        if (!line) continue;
        line->SetPositionCount(2);
        line->startColor = Color(1, 1, 1, 1);
        line->endColor = Color(1, 1, 1, 1);
        if (connections[i]) line->SetPosition(0, connections[i]->transform()->position());
        if (i + 1 < count && connections[i + 1])
            line->SetPosition(1, connections[i + 1]->transform()->position());
    }
    if (count > 0 && activeLines[count - 1])
        activeLines[count - 1]->SetPosition(1, GetPointerWorldPosition());
}

vec3 ConnectorLines::GetPointerWorldPosition() const {
    vec2 screen(0);
    if (PointerInput::TouchSupported()) {
        if (PointerInput::TouchCount() > 0) screen = PointerInput::GetTouch(0).position;
    } else {
        screen = PointerInput::MousePosition();
    }
    // The board lies in a plane facing the camera; the pointer is put on that plane, so the line
    // ends under the finger whatever the camera's depth or perspective.
    const float planeZ = connectionSystem ? connectionSystem->transform()->position().z : 0;
    const Camera* cam = RenderCam ? RenderCam.Get() : Camera::main();
    if (!cam) return vec3(0, 0, planeZ);
    Ray ray = cam->ScreenPointToRay(vec3(screen, 0));
    // A ray parallel to the board never meets it, and dividing by its z would blow up.
    if (std::abs(ray.direction.z) < 1e-6f) return vec3(ray.origin.x, ray.origin.y, planeZ);
    // With the origin at z -10, the board at 0 and a direction z of 0.5, the distance is 10 / 0.5
    // = 20.
    return ray.GetPoint((planeZ - ray.origin.z) / ray.direction.z);
}

void ConnectorLines::ReturnLine(LineRenderer* line) {
    // A null line matches every entry whose renderer is gone, so the shrinking loop in Update
    // still makes progress when the front entry is dead.
    std::erase_if(activeLines, [line](const Ref<LineRenderer>& l) { return l.Get() == line; });
    if (!line) return;
    // The segment goes back transparent and with no length, so a reused one shows nothing until
    // DrawConnections colours and places it.
    line->startColor = Color(0, 0, 0, 0);
    line->endColor = Color(0, 0, 0, 0);
    line->SetPositionCount(2);
    line->SetPosition(0, vec3(0));
    line->SetPosition(1, vec3(0));
    if (pool) pool->Return(line->gameObject());
}

}  // namespace Dazzlet
