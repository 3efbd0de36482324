/*
 * Recolours an image between its default and completed look, and shows a text in one of two
 * labels, skipping parts that are not set.
 */
#include "ui/ItemButtonColor.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

MAKEOVER_RECORD(ItemButtonColor) {
    type.Field("TargetTextNumber", &ItemButtonColor::TargetTextNumber)
        .Optional()  // a button may show no text
        .Field("TargetTextOther", &ItemButtonColor::TargetTextOther)
        .Optional()
        .Field("TargetImage", &ItemButtonColor::TargetImage)
        .Field("DefaultColor", &ItemButtonColor::DefaultColor)
        .Field("CompletedColor", &ItemButtonColor::CompletedColor);
}

namespace {
void Show(const Ref<Label>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}
}  // namespace

void ItemButtonColor::SetDefaultColor() {
    if (TargetImage) TargetImage->color = DefaultColor;
}

void ItemButtonColor::SetCompletedColor() {
    if (TargetImage) TargetImage->color = CompletedColor;
}

// SetText("250") fills the number label and hides the word one; SetText("MERGE", false) does the
// reverse. With an empty text keepBoth has no say: both labels go.
void ItemButtonColor::SetText(const std::string& text, bool isNum, bool keepBoth) {
    if (text.empty()) {
        Show(TargetTextNumber, false);
        Show(TargetTextOther, false);
        return;
    }
    const Ref<Label>& shown = isNum ? TargetTextNumber : TargetTextOther;
    const Ref<Label>& other = isNum ? TargetTextOther : TargetTextNumber;
    if (shown) {
        shown->SetText(text);
        Show(shown, true);
    }
    // Runs even when the wanted label is missing, so the other kind does not keep an old text on
    // screen.
    if (!keepBoth) Show(other, false);
}
