/*
 * Runs a live stream in which comments appear, follower and viewer counts drift, and a timed
 * result ends the show. StartStream resets the run and sets two things going side by side:
 * SetComments, which schedules itself again while StreamOngoing holds, and SetEndPanel, which
 * waits, shows a result panel and hides the stream. StreamValue, given by the caller, sets the
 * odds of positive comments, the range of the count changes and the length of the run. The
 * follower count is saved with each change, and the button on a result panel raises
 * OnStreamClosed.
 */
#include "stream/StreamView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/DataManager.h"
#include "core/ItemData.h"
#include "core/ItemTypeHelper.h"
#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"

#include "platform/content/Prefab.h"
#include "platform/content/TextTable.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "stream/Comment.h"
#include "stream/StreamEndPanel.h"

MAKEOVER_COMPONENT(StreamView, Component) {
    type.Field("FollowerTxt", &StreamView::FollowerTxt)
        .Field("ViewerTxt", &StreamView::ViewerTxt)
        .Field("CommentHolder", &StreamView::CommentHolder)
        .Field("PositiveComments", &StreamView::PositiveComments)
        .Field("NegetiveComments", &StreamView::NegetiveComments)
        .Field("ReactionParticles", &StreamView::ReactionParticles)
        .Field("LiveParticle", &StreamView::LiveParticle)
        .Field("PositiveEmojis", &StreamView::PositiveEmojis)
        .Field("NegetiveEmojis", &StreamView::NegetiveEmojis)
        .Field("StreamDurationInSeconds", &StreamView::StreamDurationInSeconds)
        .Field("CG", &StreamView::CG)
        .Field("FailPanel", &StreamView::FailPanel)
        .Field("SuccessPanel", &StreamView::SuccessPanel)
        .Method("SetComments", &StreamView::SetComments)
        .Method("FollowersAfterComment", &StreamView::FollowersAfterComment);
}

namespace {
// A comment bubble's pop-in, in seconds.
constexpr float kBubblePopIn = 0.25f;
// The stream value bands are float comparisons against float constants, so that a value of
// exactly 0.8 or 0.5 lands on the band edge rather than a hair above it.
constexpr float kHigh = 0.8f;
constexpr float kMid = 0.5f;
constexpr float kLow = 0.4f;

// Returns null for an empty list. The pointer leads into the list itself, so it holds only while
// the list is unchanged. The index relies on the int Range leaving out its upper bound.
template <class T>
const T* PickOne(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// Counts at the top of int stay there instead of wrapping negative.
int SaturatingAdd(int a, int b) {
    // Added in 64 bits, because an int sum would overflow before the clamp could act.
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX));
}
}  // namespace

int StreamView::TotalFollower() {
    return SaveKeys::Read(FollowerSaveName);
}

// Takes its count by value, so the caller's number stays as it is even where the text is floored
// at "0".
std::string StreamView::StartCountText(int n) {
    return RunningCountText(n);
}

// Takes the count by reference and also floors the caller's variable: a count of -7 becomes 0 as
// well as reading "0".
std::string StreamView::RunningCountText(int& n) {
    if (n <= 0) {
        n = 0;
        return "0";
    }
    return Texts::Short(n);
}

void StreamView::Awake() {
    Instance = this;
}

void StreamView::Start() {
    if (FailPanel) FailPanel->OnButtonClick.Subscribe(this, &StreamView::OnFailPanelButtonClick);
    if (SuccessPanel) SuccessPanel->OnButtonClick.Subscribe(this, &StreamView::OnSuccessPanelButtonClick);
    // Starts with the overlay and both panels hidden. This also raises OnHideStream, even if no
    // stream has run.
    StopStream(0);
    // A damaged save must not show (or later save) a negative score.
    FollowerCount = std::max(0, TotalFollower());
    const double r = Random::value();
    // Viewers start at four to eight times the followers: 100 followers and r = 0.25 give 1.25 * 4
    // * 100 = 500. The product is formed in double and capped, as eight times a large count does
    // not fit an int.
    ViewerCount =
        static_cast<int>(std::min<double>(std::nearbyint((r + 1.0) * 4.0 * FollowerCount), INT_MAX));
    if (FollowerTxt) FollowerTxt->SetText(StartCountText(FollowerCount));
    if (ViewerTxt) ViewerTxt->SetText(StartCountText(ViewerCount));
}

void StreamView::OnDisable() {
    UnsubscribePanels();
}

void StreamView::OnDestroy() {
    UnsubscribePanels();
    // Cleared only if it still points here, since the Awake of another view may have replaced it.
    if (Instance.Get() == this) Instance.Reset();
}

void StreamView::UnsubscribePanels() {
    if (FailPanel) FailPanel->OnButtonClick.Unsubscribe(this, &StreamView::OnFailPanelButtonClick);
    if (SuccessPanel) SuccessPanel->OnButtonClick.Unsubscribe(this, &StreamView::OnSuccessPanelButtonClick);
}

void StreamView::StartStream(float streamVal) {
    if (CG) {
        Tweens::Kill(CG.Get());
        CG->blocksRaycasts = true;
        FadeTo(CG.Get(), 1.0f, 0.5f);
    }
    // The saved count is the score: the stream starts from it, as the menu shows it.
    FollowerCount = std::max(0, TotalFollower());
    if (FollowerTxt) FollowerTxt->SetText(RunningCountText(FollowerCount));
    NewFollowers = 0;
    // The baseline that SetEndPanel subtracts to find what this stream won or lost.
    OldFollowers = FollowerCount;
    StreamValue = streamVal;
    StreamOngoing = true;
    // Taken once per stream, so the comments go by her look and room as they were at the start.
    m_facts = Facts();
    m_lastComment = nullptr;

    if (CommentHolder) {
        for (Transform* child : CommentHolder->transform()->children()) Destroy(child->gameObject());
    }

    // A stream started over a running one (or right after one, before its last tick) keeps one
    // chain of comments and one end routine.
    CancelInvoke("SetComments");
    CancelInvoke("FollowersAfterComment");
    if (EndCoroutine) StopCoroutine(EndCoroutine);
    EndCoroutine = {};

    Invoke("SetComments", GetCommentDelay());
    SetReactions();
    if (LiveParticle) LiveParticle->Play();

    // Weaker streams end sooner. With a duration of 20, a value of 0.8 or more runs the full 20
    // seconds, 0.6 runs 18.5, and 0.5 or less runs 17.
    float cut = 0;
    if (StreamValue > kMid && StreamValue < kHigh) {
        cut = 1.5f;
    } else if (StreamValue <= kMid) {
        cut = 3.0f;
    }
    EndCoroutine = StartCoroutine(SetEndPanel(static_cast<float>(StreamDurationInSeconds) - cut));
}

// Collects the names that comment tags are tested against: the lowercase type name for each slot
// with an index of zero or more, plus the catalogue tags of the item in it. Without a DataManager
// the type names still go in, but item tags and cleaning jobs are left out.
std::set<std::string> StreamView::Facts() {
    std::set<std::string> facts;
    const PlayerItemData look = PlayerItemData::Load();
    const RoomItemData room = RoomItemData::Load();
    const DataManager* catalogue = DataManager::Instance.Get();
    for (ItemType type : {ItemType::FACE, ItemType::HAIR, ItemType::HOODIE, ItemType::SKIRT, ItemType::SHIRT,
                          ItemType::SHORT, ItemType::SHOE, ItemType::DRESSER, ItemType::WINDOW,
                          ItemType::COUCH, ItemType::LIGHT, ItemType::WALLART}) {
        const int index = ItemTypeHelper::IsPlayerType(type) ? look.GetData(type) : room.GetData(type);
        if (index < 0) continue;
        std::string name = ToString(type);
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        facts.insert(name);
        if (!catalogue) continue;
        if (auto item = catalogue->GetItemData(type, index))
            facts.insert(item->Tags.begin(), item->Tags.end());
    }
    // A cleaning job not yet won: her clothes or face are dirty, the room dusty.
    if (catalogue) {
        for (const auto& record : catalogue->GetAllItemTypeData()) {
            if (!record || record->IsUnlock) continue;
            if (record->ItemType == ItemType::CLOTH_CLEAR) facts.insert("dirty_clothes");
            if (record->ItemType == ItemType::FACE_CLEAR) facts.insert("dirty_face");
            if (record->ItemType == ItemType::ROOM_CLEAR) facts.insert("dusty_room");
        }
    }
    return facts;
}

// Draws evenly among the prefabs that fit the facts, leaving out `last` so that no comment comes
// twice in a row. If `last` is the only one that fits, the result is null and nothing is posted
// that time. A prefab without a Comment on its root counts as fitting. The returned pointer leads
// into `list`.
const std::shared_ptr<Prefab>* StreamView::PickComment(const std::vector<std::shared_ptr<Prefab>>& list,
                                                       const std::set<std::string>& facts,
                                                       const Prefab* last) {
    std::vector<const std::shared_ptr<Prefab>*> fitting;
    for (const auto& prefab : list) {
        if (!prefab || prefab.get() == last) continue;
        const GameObject* root = prefab->root();
        const Comment* comment = root ? root->GetComponent<Comment>() : nullptr;
        if (comment && !Comment::Fits(comment->Tags, facts)) continue;
        fitting.push_back(&prefab);
    }
    if (fitting.empty()) return nullptr;
    return fitting[static_cast<size_t>(Random::Range(0, static_cast<int>(fitting.size())))];
}

float StreamView::GetCommentDelay() const {
    // Whole tenths of a second, at least 0.5: a draw of 7 waits 0.7 seconds.
    return static_cast<float>(Random::Range(5, 10)) / 10.0f;
}

// Ends the live part but leaves the end routine alone, because SetEndPanel itself calls this as
// its last step. A SetComments call still pending runs once more, may post a last bubble, and then
// stops without scheduling another.
void StreamView::HideStream(float duration) {
    StreamOngoing = false;
    if (CG) {
        Tweens::Kill(CG.Get());
        CG->blocksRaycasts = false;
        // A tween first moves in the next frame; a zero-length hide is meant to be immediate.
        if (duration <= 0) {
            CG->alpha = 0;
        } else {
            FadeTo(CG.Get(), 0.0f, duration);
        }
    }
    StopEffects();
    OnHideStream.Invoke();
}

void StreamView::StopStream(float duration) {
    HideStream(duration);
    // Without this the waiting routine would still bring up a result panel for a stream that was
    // stopped.
    if (EndCoroutine) StopCoroutine(EndCoroutine);
    EndCoroutine = {};
    if (FailPanel) FailPanel->Hide(0.1f);
    if (SuccessPanel) SuccessPanel->Hide(0.1f);
}

void StreamView::StopEffects() {
    for (const auto& emitter : ReactionParticles) {
        if (emitter) emitter->Stop();
    }
    if (LiveParticle) LiveParticle->Stop();
}

void StreamView::SetComments() {
    // One draw decides both the tone and whether the followers react. With a StreamValue of 0.7, a
    // draw of 0.6 posts a positive comment and moves the followers, while 0.3 posts a positive one
    // and leaves them alone.
    const float v = Random::value();
    const auto& list = v < StreamValue ? PositiveComments : NegetiveComments;
    bool posted = false;
    if (const auto* bubble = PickComment(list, m_facts, m_lastComment); bubble && CommentHolder) {
        m_lastComment = bubble->get();
        if (GameObject* copy = Instantiate(*bubble, CommentHolder->transform())) {
            copy->transform()->SetLocalScale(vec3(0));
            ScaleTo(copy->transform(), 1.0f, kBubblePopIn);
            posted = true;
            TrimComments();
        }
    }
    if (!StreamOngoing) {
        StopEffects();
        return;
    }
    Invoke("SetComments", GetCommentDelay());
    if (v >= 0.5f) {
        // The followers move with a comment the player can read, never ahead of it.
        if (posted) {
            // The pop-in of 0.25 seconds is shorter than the least comment delay of 0.5, so this
            // is due before the next comment.
            Invoke("FollowersAfterComment", kBubblePopIn);
        } else if (!CommentHolder) {
            // With no holder there is no bubble to wait for, so the count moves at once. With a
            // holder but no fitting comment it stays put.
            ConfigureFollowers();
        }
        SetReactions();
    }
    ConfigureViewers();
}

// Walks from the last child, the newest bubble, back to the oldest, adding up heights and gaps,
// and switches off those that no longer fit. In a column of 300 with bubbles of 100 and a spacing
// of 10, the sums are 100, 210 and 320, so the third newest goes. The caller must have checked
// CommentHolder.
void StreamView::TrimComments() {
    auto* column = dynamic_cast<RectTransform*>(CommentHolder->transform());
    if (!column || column->size().y <= 0) return;
    auto* group = CommentHolder->GetComponent<VerticalLayoutGroup>();
    const float spacing = group ? group->spacing : 0;
    const std::vector<Transform*> bubbles = column->children();
    // Starts one gap below zero, because the first bubble counted has no gap before it.
    float used = -spacing;
    for (size_t i = bubbles.size(); i-- > 0;) {
        if (!bubbles[i]->gameObject()->activeSelf()) continue;  // gone already, out of the column
        auto* bubble = dynamic_cast<RectTransform*>(bubbles[i]);
        used += (bubble ? bubble->size().y : 0) + spacing;
        if (used > column->size().y) bubbles[i]->gameObject()->SetActive(false);
    }
}

void StreamView::FollowersAfterComment() {
    // HideStream does not cancel this call, so a stream hidden during the pop-in must not change
    // the saved count any more.
    if (StreamOngoing) ConfigureFollowers();
}

// The value picks the range of the change: above kHigh the count grows, between the bands it may
// go either way, and below kMid it does not grow. A value exactly on kHigh or kMid enters no
// branch and leaves the change at 0.
void StreamView::ConfigureFollowers() {
    const float v = StreamValue;
    int change = 0;
    if (v > kHigh) {
        change = Random::Range(10, 50);
    } else if (v > kMid && v < kHigh) {
        change = Random::Range(-10, 20);
    } else if (v < kMid) {
        change = Random::Range(-30, 0);
    }
    FollowerCount = SaturatingAdd(FollowerCount, change);
    // Needed even without a label, as it floors FollowerCount before the save: 5 followers and a
    // change of -12 give -7, which is stored as 0.
    const std::string text = RunningCountText(FollowerCount);
    if (FollowerTxt) FollowerTxt->SetText(text);
    Prefs::SetInt(FollowerSaveName, FollowerCount);
}

// The lower band ends at kLow here, not at kMid, so at 0.45 the viewers can still grow while the
// followers cannot.
void StreamView::ConfigureViewers() {
    const float v = StreamValue;
    int change = 0;
    if (v > kHigh) {
        change = Random::Range(10, 30);
    } else if (v > kLow && v < kHigh) {
        change = Random::Range(-5, 20);
    } else if (v < kLow) {
        change = Random::Range(-20, 0);
    }
    ViewerCount = SaturatingAdd(ViewerCount, change);
    const std::string text = RunningCountText(ViewerCount);
    if (ViewerTxt) ViewerTxt->SetText(text);
}

void StreamView::SetReactions() {
    // A draw of its own, so the emojis may differ in mood from the comment posted in the same
    // step. It picks one list for all emitters, and each emitter then picks its own picture from
    // it.
    const float u = Random::value();
    const auto& emojis = u < StreamValue ? PositiveEmojis : NegetiveEmojis;
    for (const auto& emitter : ReactionParticles) {
        if (!emitter) continue;
        if (const auto* picture = PickOne(emojis)) emitter->SetSprite(0, *picture);
        if (!emitter->IsPlaying()) emitter->Play();
    }
}

Routine StreamView::SetEndPanel(float duration) {
    co_await WaitForSeconds{duration};
    // A follower change still waiting would move and save the count after the result had been
    // worked out.
    CancelInvoke("FollowersAfterComment");
    // The overlay's last number is the one the result counts from.
    if (FollowerTxt) FollowerTxt->SetText(RunningCountText(FollowerCount));
    NewFollowers = FollowerCount - OldFollowers;
    const std::string lost = Texts::Count("stream.lost", NewFollowers);
    const std::string gained = Texts::Count("stream.gained", NewFollowers);
    const std::string notGreat = Texts::Get("stream.not_great");
    const std::string success = Texts::Get("stream.success");
    const float v = StreamValue;

    StreamEndPanel* panel = nullptr;
    std::string line;
    std::string msg;
    // Only this middle band is judged by the followers: from 100 to 105 is a success with the
    // modest message, since 5 <= 9, while ending at 100 or 95 is a failure. Outside it the stream
    // value alone decides.
    if (v > kMid && v < kHigh) {
        if (NewFollowers < 0) {
            panel = FailPanel.Get();
            line = lost;
            msg = notGreat;
        } else if (NewFollowers == 0) {
            panel = FailPanel.Get();
            line = Texts::Get("stream.none");
            msg = notGreat;
        } else {
            panel = SuccessPanel.Get();
            line = gained;
            msg = NewFollowers <= 9 ? Texts::Get("stream.ok") : success;
        }
    } else if (v <= kMid) {
        panel = FailPanel.Get();
        line = lost;
        msg = Texts::Get("stream.poor");
    } else {
        panel = SuccessPanel.Get();
        line = gained;
        msg = success;
    }
    // The result with the followers it made, so the streams can be tuned from play.
    const bool won = v >= kHigh || (v > kMid && NewFollowers > 0);
    AnalyticsSdk::Get().DesignEvent(std::string("stream:") + (won ? "success:" : "fail:") +
                                    std::to_string(NewFollowers));
    // Cleared before HideStream raises OnHideStream: a listener that calls StopStream then finds
    // no handle and cannot stop this routine while it is still running.
    EndCoroutine = {};
    if (panel) panel->Show(line, msg);
    HideStream(0.5f);
}

// OnStreamClosed comes from the two panel buttons, not from StopStream, which raises only
// OnHideStream.
void StreamView::OnFailPanelButtonClick(StreamEndPanel* panel) {
    if (panel) panel->Hide(0.25f);
    OnStreamClosed.Invoke(false);
}

void StreamView::OnSuccessPanelButtonClick(StreamEndPanel* panel) {
    if (panel) panel->Hide(0.25f);
    OnStreamClosed.Invoke(true);
}
