#pragma once
// Settings for everything below an object: alpha multiplies down the tree, and the subtree can stop
// taking pointer hits (blocksRaycasts) or stop being interactable. A group with ignoreParentGroups
// starts afresh.
#include "platform/core/Component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the enabled groups on the object and above it (1 when there are none).
    static float AlphaOf(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};
