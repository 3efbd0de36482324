#pragma once
// The lines along the chain: one segment per chain candy, the last one reaching to the pointer.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "widgets/PrefabPool.h"

class Camera;
class LineRenderer;
class Prefab;

namespace Dazzlet {

class ConnectionSystem;
class Dot;

class ConnectorLines : public Component {
public:
    std::shared_ptr<Prefab> linePrefab;  // one segment with a two-point line
    Ref<ConnectionSystem> connectionSystem;
    std::unique_ptr<PrefabPool> pool;
    std::vector<Ref<LineRenderer>> activeLines;
    Ref<Camera> RenderCam;

    void Start() override;
    void Update() override;

    void ReturnLine(LineRenderer* line);
    void DrawConnections(const std::vector<Ref<Dot>>& connections);
    // The pointer on the board's plane, in world units.
    vec3 GetPointerWorldPosition() const;
};

}  // namespace Dazzlet
