/*
 * Runs the dialogue box, from the splash callback through the intro or a day's dialogue to handing
 * control back. ShowDialogUI resets the panel, starts the entrance animation and, after a delay,
 * calls ShowNextDialog, which types one line at a time; OnClickDialogBox either completes the
 * typing or moves on. After the last line the stored completion callback runs and the panel slides
 * away. currentDialogIndex and currentDialogData say where the conversation stands, and the canvas
 * group's blocksRaycasts flag doubles as the "takes input" state. Delayed callbacks hold a Ref and
 * test it, as the manager may be gone by the time they fire.
 */
#include "ui/DialogManager.h"

#include <fmt/format.h>

#include "avatar/CamaraManager.h"
#include "avatar/PlayerController.h"
#include "core/CameraViewData.h"
#include "core/SaveKeys.h"
#include "platform/content/TextTable.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenReader.h"
#include "platform/ui/UiTweens.h"
#include "services/DelayAction.h"
#include "services/Tolvik/Utility.h"
#include "ui/DialogData.h"
#include "ui/PortraitLikeness.h"
#include "widgets/SplashScreen.h"

MAKEOVER_COMPONENT(DialogManager, Component) {
    type.Field("m_GameManger", &DialogManager::m_GameManger)
        .Field("m_introViewData", &DialogManager::m_introViewData)
        .Field("m_holderRect", &DialogManager::m_holderRect)
        .Field("m_idolImage", &DialogManager::m_idolImage)
        .Field("m_likeness", &DialogManager::m_likeness)
        .Field("m_canvasGroup", &DialogManager::m_canvasGroup)
        .Field("m_boxCanvasGroup", &DialogManager::m_boxCanvasGroup)
        .Field("m_boxRect", &DialogManager::m_boxRect)
        .Field("m_nextArrow", &DialogManager::m_nextArrow)
        .Field("m_tapToContinueText", &DialogManager::m_tapToContinueText)
        .Field("m_idolSprites", &DialogManager::m_idolSprites)
        .Field("m_dialogText", &DialogManager::m_dialogText)
        .Field("m_titleText", &DialogManager::m_titleText)
        .Field("introDialogData", &DialogManager::introDialogData)
        .Field("daysDialogData", &DialogManager::daysDialogData)
        .Field("m_glowParticle", &DialogManager::m_glowParticle)
        .Method("Init", &DialogManager::Init)
        .Method("ShowNextDialog", &DialogManager::ShowNextDialog)
        .Method("OnClickDialogBox", &DialogManager::OnClickDialogBox)
        .Method("OnDialogComplete", &DialogManager::OnDialogComplete)
        .Method("OnIntroSequenceComplete", &DialogManager::OnIntroSequenceComplete)
        .Method("HideUI", &DialogManager::HideUI);
}

namespace {
std::string NameOf(const DialogData* data) {
    return data && !data->id.empty() ? data->id : std::string("(unnamed)");
}
}  // namespace

bool DialogManager::isDone() {
    // DailyGiftPanel::Check reads this too, so no daily gift is claimed until the intro has been
    // finished once.
    return Prefs::GetInt(SaveKeys::INTRO_SEQUENCE_DONE, SaveKeys::INTRO_SEQUENCE_DONE_DEFAULT) == 1;
}

void DialogManager::SetIsDone(bool value) {
    Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, value ? 1 : 0);
}

void DialogManager::Awake() {
    Instance = this;
}

void DialogManager::Start() {
    Ref<DialogManager> self(this);
    SplashScreen::SetActive(true, [self] {
        if (self) self->Init();
    });
    // The holder stays inactive until ShowDialogUI activates it, so nothing of the box is seen
    // before a dialogue opens.
    if (m_holderRect) m_holderRect->gameObject()->SetActive(false);
    SetTakesInput(false);
}

bool DialogManager::TakesInput() const {
    return m_canvasGroup && m_canvasGroup->blocksRaycasts;
}

void DialogManager::SetTakesInput(bool value) {
    if (m_canvasGroup) m_canvasGroup->blocksRaycasts = value;
}

// Reached from two places: from Init when the intro was finished in an earlier run, and from
// OnIntroSequenceComplete when it has just been played.
void DialogManager::HandOver() {
    if (m_GameManger) m_GameManger->CallMethod("OnIntroDone");
}

void DialogManager::Init() {
    // A finished intro skips straight to the day loop. The near-instant fade leaves the canvas
    // group at alpha 0, and ShowDialogUI raises it again for the day dialogues.
    if (isDone()) {
        if (m_canvasGroup) {
            Ref<RectTransform> holder = m_holderRect;
            FadeTo(m_canvasGroup.Get(), 0, 0.001f).OnComplete([holder] {
                if (holder) holder->gameObject()->SetActive(false);
            });
        }
        HandOver();
        return;
    }
    if (auto* player = FindObjectOfType<PlayerController>()) {
        player->AnimationPlay(AnimationType::CRY);
        player->PlayCryParticle(true);
    }
    if (CamaraManager::Instance && m_introViewData) CamaraManager::Instance->SetCameraView(*m_introViewData);
    Ref<DialogManager> self(this);
    // The crying pose and the intro camera view are already set, so they are seen for 1.5 seconds
    // before the box comes in.
    DelayAction::Invoke(
        [self] {
            if (!self) return;
            self->ShowDialogUI(self->introDialogData, [self] {
                if (self) self->OnIntroSequenceComplete();
            });
        },
        1.5f);
}

void DialogManager::OnIntroSequenceComplete() {
    HideUI();
    // The day loop is started before the done flag is stored, so isDone() does not yet report this
    // completion while OnIntroDone runs.
    HandOver();
    if (auto* player = FindObjectOfType<PlayerController>()) {
        player->PlayCryParticle(false);
        player->AnimationPlay(AnimationType::IDLE_MOVE);
    }
    SetIsDone(true);
}

// Waits a second, then picks the dialogue by day. With three dialogues, day 1 plays index 0, day 3
// plays index 2, and day 4 onward gets a random one. With an empty list `chosen` stays null, and
// ShowDialogUI then logs the problem and calls OnComplete at once, so the caller is not left
// waiting. If the manager is gone after the delay, OnComplete is not called.
void DialogManager::ShowDayDialog(int currentDay, std::function<void()> OnComplete) {
    Ref<DialogManager> self(this);
    DelayAction::Invoke(
        [self, currentDay, OnComplete = std::move(OnComplete)] {
            if (!self) return;
            const auto& days = self->daysDialogData;
            std::shared_ptr<DialogData> chosen;
            if (days.empty()) {
                Log::Error(fmt::format("Failed to show the dialogue of day '{}': there are no day dialogues.",
                                       currentDay));
            } else if (static_cast<int>(days.size()) < currentDay) {
                chosen = days[static_cast<size_t>(Random::Range(0, static_cast<int>(days.size())))];
            } else {
                // Day 0 never reaches here from the day loop; it reads as the first day.
                chosen = days[static_cast<size_t>(std::max(currentDay, 1) - 1)];
            }
            self->ShowDialogUI(chosen, OnComplete);
        },
        1);
}

void DialogManager::ShowDialogUI(std::shared_ptr<DialogData> _dialogData, std::function<void()> OnComplete) {
    if (!_dialogData || _dialogData->Dialogs.empty()) {
        // Nothing to read: go on as if it had been read, so the game never waits on an empty box.
        Log::Error(fmt::format("Failed to show dialogue '{}': it has no lines.", NameOf(_dialogData.get())));
        if (OnComplete) OnComplete();
        return;
    }
    // A dialogue opened while the last one is still leaving starts from the authored layout.
    if (m_entrance.IsActive()) m_entrance.Kill(true);
    if (m_typing.IsActive()) m_typing.Kill();
    // HideUI may still be sliding the holder out, and that slide ends by deactivating it. Left
    // running, it would switch off the panel being opened here; the canvas group's fade-out would
    // likewise fight the fade-in below.
    if (m_holderRect) Tweens::Kill(m_holderRect.Get());
    if (m_canvasGroup) Tweens::Kill(m_canvasGroup.Get());

    currentDialogData = std::move(_dialogData);
    OnDialogCompleteEvent = std::move(OnComplete);
    // Minus one means opened but no line shown yet. ShowNextDialog increments before it reads, and
    // the delayed start below tests for this value.
    currentDialogIndex = -1;
    HideArrow();

    if (m_holderRect) {
        m_holderRect->gameObject()->SetActive(true);
        // Undoes the slide to y -500 that HideUI leaves behind.
        m_holderRect->SetAnchoredPosition({0, 0});
    }
    if (m_glowParticle) m_glowParticle->Play();
    if (m_dialogText) {
        m_dialogText->SetText("");
        if (auto* parent = dynamic_cast<RectTransform*>(m_dialogText->transform()->parent())) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        }
    }

    if (m_idolImage) {
        m_idolImage->color = Color(1, 1, 1, 0);
        m_idolImage->sprite = Portrait(currentDialogData->Dialogs[0].avatarType);
    }
    // Her hair and make-up as she wears them now.
    const bool likeness = m_likeness && m_likeness->Show();
    // Exactly one of the two portraits is visible: the drawn one is disabled when the likeness
    // could be built. Its sprite is set either way, which also gives Portrait something to fall
    // back on.
    if (m_idolImage) m_idolImage->SetEnabled(!likeness);
    CanvasGroup* likenessGroup = likeness ? m_likeness->GetComponent<CanvasGroup>() : nullptr;
    if (likenessGroup) likenessGroup->alpha = 0;
    if (m_canvasGroup) m_canvasGroup->alpha = 0;
    if (m_boxCanvasGroup) m_boxCanvasGroup->alpha = 0;

    RectTransform* box = m_boxRect.Get();
    RectTransform* title = m_titleText ? m_titleText->rectTransform() : nullptr;
    RectTransform* portrait = m_idolImage ? m_idolImage->rectTransform() : nullptr;
    // Each part is shifted aside here and the sequence below moves it back by the same distance: a
    // box at x 100 jumps to 70 and its tween targets 70 + 30. The paired offsets (30, 50, 150)
    // must be changed together, or the part drifts a little further with every dialogue.
    if (box) box->SetAnchoredPositionX(box->anchoredPosition().x - 30);
    if (title) title->SetAnchoredPositionX(title->anchoredPosition().x - 50);
    if (m_titleText) m_titleText->SetAlpha(0);
    if (portrait) portrait->SetAnchoredPositionX(portrait->anchoredPosition().x + 150);

    if (m_canvasGroup) FadeTo(m_canvasGroup.Get(), 1, 0.3f);

    // Timeline in seconds: the portrait slides and fades in from 0 to 0.5, the box moves from 0.5
    // to 1.0, and the title moves from 0.6 to 0.9 while its fade runs on to 1.4. The first line is
    // started at 0.7, when the box is already partly in.
    m_entrance = Tweens::NewSequence(this);
    if (portrait) {
        m_entrance.Append(
            AnchorPosXTo(portrait, portrait->anchoredPosition().x - 150, 0.5f).SetEase(Ease::OutQuad));
        m_entrance.Join(FadeTo(m_idolImage.Get(), 1, 0.5f));
        if (likenessGroup) m_entrance.Join(FadeTo(likenessGroup, 1, 0.5f));
    }
    m_entrance.AppendInterval(0.1f);
    if (box)
        m_entrance.Insert(0.5f,
                          AnchorPosXTo(box, box->anchoredPosition().x + 30, 0.5f).SetEase(Ease::OutBack, 1));
    if (m_boxCanvasGroup) m_entrance.Insert(0.5f, FadeTo(m_boxCanvasGroup.Get(), 1, 0.3f));
    if (title) {
        m_entrance.Insert(
            0.6f, AnchorPosXTo(title, title->anchoredPosition().x + 50, 0.3f).SetEase(Ease::OutBack, 4));
        m_entrance.Insert(0.6f, FadeTo(m_titleText.Get(), 1, 0.8f));
    }

    // No input while the panel comes in, nor while the first line types: the line's reveal gives
    // the panel its input back.
    SetTakesInput(false);
    Ref<DialogManager> self(this);
    std::shared_ptr<DialogData> opened = currentDialogData;
    // Both conditions guard against a stale timer. If another dialogue opens within the 0.7
    // seconds, the data differs; if the same one is reopened, the first timer moves the index to 0
    // and the second then does nothing, so no line is skipped.
    DelayAction::Invoke(
        [self, opened] {
            if (self && self->currentDialogData == opened && self->currentDialogIndex == -1)
                self->ShowNextDialog();
        },
        0.7f);
}

// TakesInput is checked here as well, so a press that arrives by another way than a raycast, such
// as a call by name, is ignored while the panel is closed or coming in.
void DialogManager::OnClickDialogBox() {
    if (!TakesInput()) return;
    // A tap while the line types shows it whole; the next tap goes on.
    if (m_typing.IsActive()) {
        m_typing.Complete();
        return;
    }
    ShowNextDialog();
}

void DialogManager::ShowNextDialog() {
    // Input is off while the line is swapped and comes back below or in OnDialogComplete. When the
    // lines have run out it stays off, as HideUI leaves it.
    SetTakesInput(false);
    if (!currentDialogData) return;
    ++currentDialogIndex;
    const auto& lines = currentDialogData->Dialogs;
    if (currentDialogIndex >= 0 && currentDialogIndex < static_cast<int>(lines.size())) {
        const Dialog& line = lines[static_cast<size_t>(currentDialogIndex)];
        ScreenReader::Announce(Texts::Get("dialogue.name") + ": " + Texts::Get(line.text));
        if (m_idolImage) {
            m_idolImage->sprite = Portrait(line.avatarType);
            // An earlier punch still running would leave the portrait scaled.
            Tweens::Kill(m_idolImage->transform(), true);
            PunchScale(m_idolImage->transform(), vec3(0.02f), 0.3f, 5, 1);
        }
        if (m_dialogText) {
            Ref<DialogManager> self(this);
            auto done = [self] {
                if (self) self->OnDialogComplete();
            };
            if (Tolvik::Utility::instance) {
                m_typing = Tolvik::Utility::instance->RevealText(Texts::Get(line.text), m_dialogText.Get(),
                                                                 REVEAL_SPEED, done);
                // Input returns as soon as typing starts, not when it ends, because
                // OnClickDialogBox needs it to let a tap complete the line.
                SetTakesInput(true);
            } else {
                // Without the typing helper the whole line appears at once; -1 lifts any limit on
                // visible characters.
                m_dialogText->SetText(Texts::Get(line.text));
                m_dialogText->maxVisibleCharacters = -1;
                done();
            }
        }
    } else {
        // Called through a copy, because the callback may open another dialogue, which assigns
        // OnDialogCompleteEvent while this one is still executing.
        std::function<void()> complete = OnDialogCompleteEvent;
        if (complete) complete();
        HideUI();
    }
    HideArrow();
}

void DialogManager::OnDialogComplete() {
    SetTakesInput(true);
    ShowArrow();
}

void DialogManager::ShowArrow() {
    if (m_nextArrow) {
        m_nextArrow->gameObject()->SetActive(true);
        // Bobs without end between the resting height and 5 above it, from 10 to 15 after
        // HideArrow's reset. It stops only when HideArrow kills it.
        AnchorPosYTo(m_nextArrow.Get(), m_nextArrow->anchoredPosition().y + 5, 0.2f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    if (m_tapToContinueText) FadeTo(m_tapToContinueText.Get(), 1, 0.3f);
}

void DialogManager::HideArrow() {
    if (m_nextArrow) {
        m_nextArrow->gameObject()->SetActive(false);
        Tweens::Kill(m_nextArrow.Get());
        // The killed bob can leave the arrow anywhere in its swing. Since ShowArrow adds 5 to the
        // current height, skipping this reset would let the arrow creep upward line by line.
        m_nextArrow->SetAnchoredPosition({-15, 10});
    }
    if (m_tapToContinueText) {
        // A fade-in still running would bring the hint back while the next line types.
        Tweens::Kill(m_tapToContinueText.Get());
        m_tapToContinueText->SetAlpha(0);
    }
}

void DialogManager::HideUI() {
    if (m_canvasGroup) FadeTo(m_canvasGroup.Get(), 0, 0.3f);
    if (m_holderRect) {
        Ref<RectTransform> holder = m_holderRect;
        // The holder is deactivated only when the slide ends, so the fade of equal length can be
        // seen. ShowDialogUI kills this slide if it opens a dialogue sooner.
        AnchorPosYTo(m_holderRect.Get(), -500, 0.3f).OnComplete([holder] {
            if (holder) holder->gameObject()->SetActive(false);
        });
    }
    SetTakesInput(false);
}

std::shared_ptr<Sprite> DialogManager::Portrait(AvatarType avatarType) const {
    const auto index = static_cast<size_t>(avatarType);
    // The cast to an unsigned index turns a negative type into a huge number, so this one
    // comparison rejects both ends of the range. The fallback is the picture already showing,
    // which keeps the portrait from going blank over a missing sprite.
    if (index < m_idolSprites.size() && m_idolSprites[index]) return m_idolSprites[index];
    Log::Error(fmt::format("Failed to show portrait '{}': no picture for it.", static_cast<int>(avatarType)));
    return m_idolImage ? m_idolImage->sprite : nullptr;
}
