/*
 * Plays child tweens and callbacks from a list sorted by start time, whose length doubles as the
 * tween's duration. Evaluate turns eased progress into content time, then either sweeps forward
 * event by event with RenderForward or only sets values with RenderValues. The content time and
 * loop last shown are kept between calls to tell direction and loop changes, and ResetEvents makes
 * callbacks and children due again.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

namespace {
// Limits the passes of one forward sweep, so an event that stays due without time advancing cannot
// hold the frame forever.
constexpr int kMaxSweep = 100000;
}

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> child) {
    child->parent = this;
    Extend(at + child->Span());
    m_lastTweenAt = at;
    // upper_bound lands behind items of equal time: a new item at 1 among items at 0, 1, 1 goes
    // last.
    auto pos = std::upper_bound(m_items.begin(), m_items.end(), at,
                                [](double t, const Item& item) { return t < item.at; });
    m_items.insert(pos, Item{at, std::move(child), nullptr, false});
}

void SequenceCore::PlaceCallback(double at, std::function<void()> callback) {
    Extend(at);
    auto pos = std::upper_bound(m_items.begin(), m_items.end(), at,
                                [](double t, const Item& item) { return t < item.at; });
    m_items.insert(pos, Item{at, nullptr, std::move(callback), false});
}

void SequenceCore::Shift(double seconds) {
    // Each item moves by the same amount, so the order holds without sorting. Items at 0 and 2 in
    // a length of 3, shifted by 1, sit at 1 and 3 in a length of 4.
    for (Item& item : m_items) item.at += seconds;
    m_lastTweenAt += seconds;
    m_length += seconds;
    duration = m_length;
}

void SequenceCore::Extend(double end) {
    m_length = std::max(m_length, end);
    duration = m_length;
}

bool SequenceCore::Contains(const TweenCore* node) const {
    if (node == this) return true;
    for (const Item& item : m_items) {
        if (!item.child) continue;
        if (item.child.get() == node) return true;
        if (auto* inner = dynamic_cast<const SequenceCore*>(item.child.get());
            inner && inner->Contains(node)) {
            return true;
        }
    }
    return false;
}

void SequenceCore::VisitChildren(const std::function<void(TweenCore&)>& visit) {
    for (Item& item : m_items) {
        if (item.child) visit(*item.child);
    }
}

bool SequenceCore::Begin() {
    // Children's settings may have changed since they were placed.
    for (const Item& item : m_items) {
        // Extend only grows the timeline, so a child that has become shorter leaves a gap at its
        // end.
        if (item.child) Extend(item.at + item.child->Span());
    }
    return true;
}

void SequenceCore::Evaluate(int loop, double eased, bool events) {
    // An ease that overshoots is held inside the timeline here.
    const double content = std::clamp(eased, 0.0, 1.0) * m_length;
    if (loop != m_loop) {
        // A restarted loop first puts started children back to their start values, and the zeroed
        // content time makes the step that follows count as forward. Yoyo skips this because its
        // next loop begins where the last one ended. The first loop has nothing to rewind.
        if (m_loop >= 0 && loopType == LoopType::Restart) {
            RenderValues(0);
            m_content = 0;
        }
        m_loop = loop;
    }
    // Only a loop newer than any seen before rearms the events, so stepping back into an earlier
    // loop does not rearm them.
    if (events && loop > m_eventLoop) {
        m_eventLoop = loop;
        for (Item& item : m_items) {
            item.fired = false;
            if (item.child) item.child->ResetEvents();
        }
    }
    // The tolerance keeps a tiny backward rounding error from being taken for a rewind, which
    // would skip events.
    if (events && content + kEpsilon >= m_content) {
        RenderForward(content);
    } else {
        RenderValues(content);
    }
    m_content = content;
}

double SequenceCore::NextItemEvent() const {
    double best = kNever;
    for (const Item& item : m_items) {
        if (item.at >= best) break;  // items are ordered by time
        if (item.callback) {
            if (!item.fired) best = item.at;
            continue;
        }
        const TweenCore& child = *item.child;
        if (child.killed() || child.completeFired) continue;
        // Child events are in the child's own time: a child placed at 2 with an event at 0.5 is
        // due at 2.5.
        best = std::min(best, item.at + child.NextEvent());
    }
    return best;
}

double SequenceCore::InnerEvent() const {
    int loop;
    double fraction;
    LoopAt(position, loop, fraction);
    // Only a linear sequence maps content time onto its own time simply enough to report its
    // children's events; an eased one orders them inside RenderForward.
    if (customEase || ease != Ease::Linear || loop != m_loop) return kNever;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) return kNever;
    const double inner = NextItemEvent();
    // With a delay of 1, a duration of 3, loop 2 and an inner event at 0.5, the result is 1 + 6 +
    // 0.5 = 7.5.
    return inner == kNever ? kNever : delay + duration * loop + inner;
}

void SequenceCore::RenderForward(double to) {
    double now = m_content;
    for (int guard = 0; guard < kMaxSweep; ++guard) {
        // Time never runs back, even for an overdue event, and never passes `to`. From 0 to 2 with
        // events at 0.5 and 1.5, the passes stop at 0.5, 1.5 and 2.
        const double next = std::min(to, std::max(now, NextItemEvent()));
        for (Item& item : m_items) {
            if (item.at > next + kEpsilon) break;
            if (item.callback) {
                if (item.fired) continue;
                // Marked before the call so that it cannot run twice if the callback leads back
                // here. The local copy keeps the function alive even if Abandon clears the item
                // meanwhile.
                item.fired = true;
                auto run = item.callback;
                run();
                // The callback may have ended this sequence, in which case the remaining items
                // must not play.
                if (m_killed || m_finished) return;
                continue;
            }
            TweenCore& child = *item.child;
            if (child.killed() || child.completeFired) continue;
            const double local = std::clamp(next - item.at, 0.0, child.Span());
            // Unchanged and nothing due: writing it again would undo later children of the same value.
            if (local == child.position && child.startFired && child.NextEvent() > local + kEpsilon) continue;
            // Only the pass that reaches `to` may count as the end of the frame for the child;
            // earlier passes are stops along the way.
            child.frameEnd = frameEnd && next >= to;
            child.Move(local, true);
            child.frameEnd = false;
            if (m_killed || m_finished) return;
        }
        now = next;
        m_content = now;
        if (now >= to) break;
    }
}

void SequenceCore::RenderValues(double to) {
    auto show = [&](Item& item) {
        if (!item.child) return;
        TweenCore& child = *item.child;
        if (child.killed() || !child.startFired) return;
        const double local = std::clamp(to - item.at, 0.0, child.Span());
        if (local != child.position) child.Move(local, false);
    };
    // Take one value driven from 0 to 1 by a first child and from 1 to 5 by a second. Rewinding
    // both to 0 writes 1 and then 0, leaving the true start; the other order would leave 1.
    if (to < m_content) {
        for (auto it = m_items.rbegin(); it != m_items.rend() && !m_killed; ++it) show(*it);
    } else {
        for (auto it = m_items.begin(); it != m_items.end() && !m_killed; ++it) show(*it);
    }
}

void SequenceCore::ResetEvents() {
    TweenCore::ResetEvents();
    // Back to -1, so that even loop 0 counts as new in the next Evaluate with events.
    m_eventLoop = -1;
    for (Item& item : m_items) {
        item.fired = false;
        if (item.child) item.child->ResetEvents();
    }
}

void SequenceCore::FireKill() {
    if (m_killFired) return;
    // Children that are still alive leave before the sequence's own kill is fired.
    for (Item& item : m_items) {
        if (item.child && !item.child->killed()) item.child->Leave();
    }
    TweenCore::FireKill();
}

void SequenceCore::Abandon() {
    TweenCore::Abandon();
    // Dropping the callbacks also releases whatever they captured, and nested sequences do the
    // same through their own Abandon.
    for (Item& item : m_items) {
        item.callback = nullptr;
        if (item.child) item.child->Abandon();
    }
}
