#pragma once
// The parts of an item button that switch between the normal and the completed look, and between a
// number label and a word label.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

class Image;
class Label;

struct ItemButtonColor {
    Ref<Label> TargetTextNumber;
    Ref<Label> TargetTextOther;
    Ref<Image> TargetImage;
    Color DefaultColor = Color::White();
    Color CompletedColor = Color::White();

    void SetDefaultColor();
    void SetCompletedColor();
    // An empty text hides both labels; otherwise the label of its kind shows it and the other is
    // hidden, unless keepBoth leaves the other as it was.
    void SetText(const std::string& text, bool isNum = true, bool keepBoth = false);
};
