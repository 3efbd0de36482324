/*
 * Turns a view type or item type into a placement and brings the camera rig there. The type
 * overloads end in the placement overload, which picks one of three ways: snap for the first
 * placement, cut for a distant one, glide for the rest. Position and rotation belong to this
 * object's transform and the field of view to the camera, so both are handled in each case.
 */
#include "avatar/CamaraManager.h"

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "services/DelayAction.h"

MAKEOVER_COMPONENT(CamaraManager, Component) {
    type.Field("MainCamera", &CamaraManager::MainCamera)
        .Optional()  // none: the camera on this object
        .Field("CurrentViewType", &CamaraManager::CurrentViewType)
        .Field("CameraViewDatas", &CamaraManager::CameraViewDatas)
        .Field("CutDistance", &CamaraManager::CutDistance)
        .Field("Curtain", &CamaraManager::Curtain);
}

void CamaraManager::Awake() {
    Instance = this;
}

void CamaraManager::Start() {
    if (!MainCamera) MainCamera = GetComponent<Camera>();
}

void CamaraManager::SetCameraView(ViewType viewType, float deltaTime) {
    // Changes at once, before the camera moves, and even if no placement matches.
    CurrentViewType = viewType;
    Ref<CamaraManager> self(this);
    DelayAction::Invoke(
        [self, viewType] {
            // The delayed call may run after this object is gone, so the reference is checked
            // first.
            if (!self) return;
            for (const auto& placement : self->CameraViewDatas) {
                if (placement && placement->ViewType == viewType) {
                    self->SetCameraView(*placement);
                    return;
                }
            }
        },
        deltaTime);
}

void CamaraManager::Snap(const CameraViewData& placement) {
    // Running glides are stopped first, or they would pull the rig off the new placement. The
    // field of view is tweened on the camera, so that needs its own kill.
    Tweens::Kill(transform());
    if (MainCamera) Tweens::Kill(MainCamera.Get());
    transform()->SetPosition(placement.ViewPosition);
    transform()->SetEulerAngles(placement.ViewRotation);
    if (MainCamera) MainCamera->fieldOfView = placement.FieldOfView;
}

void CamaraManager::SetCameraView(const CameraViewData& placement) {
    // Looked up here too, since a placement may arrive before Start has run.
    if (!MainCamera) MainCamera = GetComponent<Camera>();
    const bool first = !m_placed;
    m_placed = true;
    if (first) {
        Snap(placement);
        return;
    }
    // At the default of 20, a placement 25 away cuts, and one exactly 20 away still glides.
    if (glm::distance(transform()->position(), placement.ViewPosition) > CutDistance) {
        if (!Curtain) {
            Snap(placement);
            return;
        }
        // Covered, cut, uncovered: no frame shows the way between.
        CanvasGroup* curtain = Curtain.Get();
        Tweens::Kill(curtain);
        Ref<CamaraManager> self(this);
        // The placement is copied into the call: it is applied after this one returns.
        FadeTo(curtain, 1, 0.12f).OnComplete([self, curtain, to = placement] {
            if (self) self->Snap(to);
            // Outside the check on self, so the cover lifts even if the manager has gone. The
            // fades of 0.12 and 0.18 add up to the 0.3 of a glide.
            FadeTo(curtain, 0, 0.18f);
        });
        return;
    }
    // No easing is set: the tween engine's default applies.
    MoveTo(transform(), placement.ViewPosition, 0.3f);
    RotateTo(transform(), placement.ViewRotation, 0.3f);
    if (MainCamera) FieldOfViewTo(MainCamera.Get(), placement.FieldOfView, 0.3f);
}

ViewType CamaraManager::ViewFor(ItemType itemType) {
    switch (itemType) {
        case ItemType::FACE:
        case ItemType::HAIR:
        case ItemType::FACE_CLEAR:
            return ViewType::FACE;
        case ItemType::HOODIE:
        case ItemType::SKIRT:
        case ItemType::SHIRT:
        case ItemType::SHORT:
        case ItemType::CLOTH_CLEAR:
            return ViewType::BODY;
        case ItemType::SHOE:
            return ViewType::FOOT;
        case ItemType::DRESSER:
            return ViewType::DRESSER;
        case ItemType::WINDOW:
            return ViewType::WINDOW;
        case ItemType::COUCH:
            return ViewType::COUCH;
        case ItemType::WALLART:
            return ViewType::WALLART;
        case ItemType::LIGHT:
            return ViewType::LIGHT;
        default:
            return ViewType::NONE;
    }
}

void CamaraManager::SetCameraView(ItemType itemType) {
    const ViewType view = ViewFor(itemType);
    // For NONE the camera stays and CurrentViewType keeps its value.
    if (view != ViewType::NONE) SetCameraView(view, 0);
}
