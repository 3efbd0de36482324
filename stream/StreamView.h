#pragma once
// The avatar's live stream: an overlay with followers, viewers, comment bubbles, emoji reactions and
// a live effect, all drawn at random from one stream value, ending on a success or a fail panel.
// The follower count is the player's lasting score, saved after every change.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class Label;
class ParticleSystem;
class Prefab;
class Sprite;
class StreamEndPanel;

class StreamView : public Component {
public:
    static inline Ref<StreamView> Instance;
    static constexpr const char* FollowerSaveName = SaveKeys::FOLLOWER_NUMBER;
    static constexpr int DefaultFollowers = SaveKeys::FOLLOWER_NUMBER_DEFAULT;

    Ref<Label> FollowerTxt;
    Ref<Label> ViewerTxt;
    Ref<GameObject> CommentHolder;
    std::vector<std::shared_ptr<Prefab>> PositiveComments;  // each carries a Comment
    std::vector<std::shared_ptr<Prefab>> NegetiveComments;
    std::vector<Ref<ParticleSystem>> ReactionParticles;
    Ref<ParticleSystem> LiveParticle;
    std::vector<std::shared_ptr<Sprite>> PositiveEmojis;
    std::vector<std::shared_ptr<Sprite>> NegetiveEmojis;
    int StreamDurationInSeconds = 7;
    Ref<CanvasGroup> CG;
    Ref<StreamEndPanel> FailPanel;
    Ref<StreamEndPanel> SuccessPanel;

    int FollowerCount = DefaultFollowers;  // never below 0
    int NewFollowers = 0;                  // gained (negative: lost) in the last stream
    int OldFollowers = 0;                  // FollowerCount when the current stream started
    int ViewerCount = 0;                   // never below 0
    float StreamValue = 0;
    bool StreamOngoing = false;
    Coroutine EndCoroutine;

    Event<> OnHideStream;
    Event<bool> OnStreamClosed;  // true: success

    // The saved follower count, read from the store (not FollowerCount).
    static int TotalFollower();

    // Counts as the overlay shows them when the scene starts, in the one format the overlay uses
    // throughout, so a count never changes its look: "999", "2K", "1234K".
    static std::string StartCountText(int n);
    // Counts as shown during a stream: "999", "2K"; a count at or below 0 is set to 0 first.
    static std::string RunningCountText(int& n);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartStream(float streamVal = 0.95f);
    void HideStream(float duration = 0.5f);
    void StopStream(float duration = 0.5f);

    // Seconds until the next comment: 0.5 to 0.9 in tenths, each equally likely.
    float GetCommentDelay() const;
    void SetComments();
    // What the comments may speak of: the item types she wears and has in her room ("hair",
    // "shoe", "couch"), and the tags authored on those items. Read when a stream starts.
    static std::set<std::string> Facts();
    // A comment of `list` that fits `facts` and is not `last`, drawn at random; none when none is.
    static const std::shared_ptr<Prefab>* PickComment(const std::vector<std::shared_ptr<Prefab>>& list,
                                                      const std::set<std::string>& facts, const Prefab* last);
    // The follower change of a comment tick, once its bubble has popped in; none after the end.
    void FollowersAfterComment();
    void ConfigureFollowers();
    void ConfigureViewers();
    void SetReactions();

    void OnFailPanelButtonClick(StreamEndPanel* panel);
    void OnSuccessPanelButtonClick(StreamEndPanel* panel);

private:
    Routine SetEndPanel(float duration);
    void StopEffects();
    void UnsubscribePanels();
    // Keeps the newest comments that fit the column; older ones go as if their time was up.
    void TrimComments();

private:
    std::set<std::string> m_facts;
    const Prefab* m_lastComment = nullptr;  // never the same comment twice in a row
};
