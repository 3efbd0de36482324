#pragma once
// Internal to platform/tween: the node behind a Sequence. Its children and callbacks sit at fixed
// times of its content timeline; the sequence's own ease and loops map its time onto that timeline.
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // Building (the handle checks the arguments). Items stay ordered by time, ties in call order.
    void Place(double at, std::shared_ptr<TweenCore> child);
    void PlaceCallback(double at, std::function<void()> callback);
    void Shift(double seconds);  // moves every item later and lengthens the timeline
    void Extend(double end);     // the timeline lasts at least until `end`
    double length() const { return m_length; }
    double lastTweenAt() const { return m_lastTweenAt; }
    // True when `node` is this sequence or anywhere inside it.
    bool Contains(const TweenCore* node) const;

    void Abandon() override;
    void ResetEvents() override;
    void VisitChildren(const std::function<void(TweenCore&)>& visit) override;
    const char* Kind() const override { return "sequence"; }

protected:
    bool Begin() override;
    void Evaluate(int loop, double eased, bool events) override;
    double InnerEvent() const override;
    void FireKill() override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> child;
        std::function<void()> callback;
        bool fired = false;  // callbacks: in the current loop
    };

    // Content time of the next unfired item event at or after `from`.
    double NextItemEvent() const;
    // Forward with callbacks, event by event, from the current content time to `to`.
    void RenderForward(double to);
    // Values only (going backward, or a backward yo-yo loop): the last child first when rewinding,
    // so the earliest child's start value is what remains.
    void RenderValues(double to);

    std::vector<Item> m_items;
    double m_length = 0;
    double m_lastTweenAt = 0;
    double m_content = 0;  // content time last shown
    int m_loop = -1;       // loop last shown
    int m_eventLoop = -1;  // newest loop whose events have run
};
