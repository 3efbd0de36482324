#pragma once
// One entry of the stream selection menu: a button with the stream's name; the price label and the
// icon keep what the scene authored unless code sets them.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Label;
class Sprite;

class StreamPlayButton : public Component {
public:
    Ref<Button> m_Button;
    Ref<Label> m_NameText;
    Ref<Label> m_PriceText;
    Ref<Image> m_IconImage;

    void NameText(const std::string& value);
    void PriceText(const std::string& value);
    void Icon(std::shared_ptr<Sprite> value);

    // Replaces the code-added press handler; the authored ones stay.
    void AddListener(std::function<void()> OnButtonClick);
};
