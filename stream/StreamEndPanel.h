#pragma once
// The result panel of a stream (one for failure, one for success): a box that pops in over the
// overlay with the follower line and a message, and a button that closes it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class CanvasGroup;
class Label;

class StreamEndPanel : public Component {
public:
    Ref<CanvasGroup> CG;
    Ref<Label> FollowerText;  // rich text: the follower line carries colour tags
    Ref<Label> MsgText;
    Ref<GameObject> Panel;
    Ref<Button> m_Button;

    Event<StreamEndPanel*> OnButtonClick;

    void Start() override;

    void Show(const std::string& followerTxt, const std::string& msg);
    void Hide(float duration = 0.25f);
};
