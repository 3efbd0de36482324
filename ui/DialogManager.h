#pragma once
// The dialogue box at the bottom of the screen: a portrait, a title and the current line typed out
// letter by letter; a tap goes on. It plays the intro on the first run and a dialogue after each
// new day's stream, and it is what hands the game over to the day loop once the splash is up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

class CameraViewData;
class CanvasGroup;
class DialogData;
class Image;
class Label;
class ParticleSystem;
class PortraitLikeness;
class RectTransform;
class Sprite;

class DialogManager : public Component {
public:
    // Indexes the portrait pictures.
    enum class AvatarType : int32_t { Confident = 0, Thinking = 1 };

    // One line of dialogue and the portrait shown with it.
    struct Dialog {
        std::string text;
        AvatarType avatarType = AvatarType::Confident;
    };

    static constexpr float REVEAL_SPEED = 45;  // characters per second

    static inline Ref<DialogManager> Instance;

    // The day loop; reached by name ("OnIntroDone") so the scene decides which component it is.
    Ref<Component> m_GameManger;
    std::shared_ptr<CameraViewData> m_introViewData;
    Ref<RectTransform> m_holderRect;
    Ref<Image> m_idolImage;
    // Her likeness in the portrait's place (with a CanvasGroup for its fade); the drawn portraits
    // stand in when the scene has none.
    Ref<PortraitLikeness> m_likeness;
    Ref<CanvasGroup> m_canvasGroup;
    Ref<CanvasGroup> m_boxCanvasGroup;
    Ref<RectTransform> m_boxRect;
    Ref<RectTransform> m_nextArrow;
    Ref<Label> m_tapToContinueText;
    std::vector<std::shared_ptr<Sprite>> m_idolSprites;
    Ref<Label> m_dialogText;
    Ref<Label> m_titleText;  // text authored, only animated here
    std::shared_ptr<DialogData> introDialogData;
    std::vector<std::shared_ptr<DialogData>> daysDialogData;  // in day order
    Ref<ParticleSystem> m_glowParticle;
    int currentDialogIndex = -1;
    std::shared_ptr<DialogData> currentDialogData;
    std::function<void()> OnDialogCompleteEvent;

    // The stored "IntroSequenceDone": only 1 counts as done.
    static bool isDone();
    static void SetIsDone(bool value);

    void Awake() override;
    void Start() override;

    void Init();
    // `currentDay` is the new day (1 or more): the dialogue of the day just finished plays; once the
    // days outnumber the dialogues, a random one.
    void ShowDayDialog(int currentDay, std::function<void()> OnComplete);
    void ShowDialogUI(std::shared_ptr<DialogData> _dialogData, std::function<void()> OnComplete = {});
    void ShowNextDialog();
    // The dialogue box's press handler.
    void OnClickDialogBox();
    void OnDialogComplete();
    void OnIntroSequenceComplete();
    void HideUI();
    void ShowArrow();
    void HideArrow();

    // Whether a tap on the panel counts now (no taps while opening or typing).
    bool TakesInput() const;

private:
    void SetTakesInput(bool value);
    void HandOver();
    // The portrait of that type; none (and an error line) when the list has no such picture.
    std::shared_ptr<Sprite> Portrait(AvatarType avatarType) const;

    Sequence m_entrance;
    Tween m_typing;  // the line being typed
};
