#pragma once
// Base of pointer-operated controls: the interactable flag (with the canvas groups above) and the
// look of the states: normal, pressed (pointer held on it and over it) and disabled, as a tint of the
// target graphic or a scale of the object.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

class Graphic;

enum class SelectableTransition { None, ColorTint, Scale };

class Selectable : public Component,
                   public PointerPressHandler,
                   public PointerReleaseHandler,
                   public PointerEnterHandler,
                   public PointerLeaveHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float pressedScale = 0.95f;

    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool isPressed() const { return m_pressed && m_hovered; }

    void OnPointerPress(PointerEventData& e) override;
    void OnPointerRelease(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerLeave(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    Graphic* Target() const;
    void ApplyLook();

private:
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_scaled = false;  // the pressed scale is applied to the transform now
    int m_lookState = -1;
};
