#pragma once
// Moves the camera rig between the authored placements: face, body, feet, furniture, room, boards.
#include <memory>
#include <vector>

#include "core/CameraViewData.h"
#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class CanvasGroup;

class CamaraManager : public Component {
public:
    static inline Ref<CamaraManager> Instance;

    Ref<Camera> MainCamera;  // none: the camera on this object, taken when the scene starts
    ViewType CurrentViewType = ViewType::NONE;
    std::vector<std::shared_ptr<CameraViewData>> CameraViewDatas;  // first match wins
    // Placements farther apart than this (the room and a puzzle board) are never glided between:
    // the frames on the way would show half of each. The camera cuts behind `Curtain`, a cover
    // over the whole screen, or at once without one. The first placement lands at once.
    float CutDistance = 20;
    Ref<CanvasGroup> Curtain;

    void Awake() override;
    void Start() override;

    // Lands on a later frame, through the delayed-call service, even for 0.
    void SetCameraView(ViewType viewType, float deltaTime = 0);
    void SetCameraView(const CameraViewData& placement);
    void SetCameraView(ItemType itemType);
    void SetCameraView() { SetCameraView(CurrentViewType, 0); }

    // The view an item type's row is shown in; NONE when the camera stays.
    static ViewType ViewFor(ItemType itemType);

private:
    void Snap(const CameraViewData& placement);
    bool m_placed = false;
};
