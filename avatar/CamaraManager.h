#pragma once
// Moves the camera rig between the authored placements: face, body, feet, furniture, room, boards.
#include <memory>
#include <vector>

#include "core/CameraViewData.h"
#include "core/ContentEnums.h"
#include "platform/core/Core.h"

class Camera;

class CamaraManager : public Component {
public:
    static inline Ref<CamaraManager> Instance;

    Ref<Camera> MainCamera;  // none: the camera on this object, taken when the scene starts
    ViewType CurrentViewType = ViewType::NONE;
    std::vector<std::shared_ptr<CameraViewData>> CameraViewDatas;  // first match wins

    void Awake() override;
    void Start() override;

    // Lands on a later frame, through the delayed-call service, even for 0.
    void SetCameraView(ViewType viewType, float deltaTime = 0);
    void SetCameraView(const CameraViewData& placement);
    void SetCameraView(ItemType itemType);
    void SetCameraView() { SetCameraView(CurrentViewType, 0); }

    // The view an item type's row is shown in; NONE when the camera stays.
    static ViewType ViewFor(ItemType itemType);
};
