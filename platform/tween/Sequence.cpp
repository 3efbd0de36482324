/*
 * Checks each building call on a sequence and forwards it to the SequenceCore behind the handle.
 * Calls that add a tween pass through CanPlace, which starts with CanBuild; intervals and
 * callbacks need CanBuild alone. A refused call leaves the timeline as it was and still returns
 * the sequence, so a chain of calls carries on.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace {
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    // The cast is unchecked, so the core given to a Sequence must be a SequenceCore.
    return static_cast<SequenceCore*>(core.get());
}
}  // namespace

bool Sequence::CanBuild(const char* action) const {
    if (!m_core) return false;
    if (!m_core->IsActive()) {
        Log::ErrorF("Failed to {} sequence '{}': it has ended.", action, m_core->Describe());
        return false;
    }
    if (m_core->stepped || m_core->startFired) {
        Log::ErrorF("Failed to {} sequence '{}': it has already started playing.", action,
                    m_core->Describe());
        return false;
    }
    return true;
}

bool Sequence::CanPlace(const Tween& tween, const char* action) const {
    if (!CanBuild(action)) return false;
    const std::string name = m_core->Describe();
    TweenCore* child = tween.m_core.get();
    const char* why = nullptr;
    // The null test comes first because the later ones read the child.
    if (!child) {
        why = "the tween is empty";
    } else if (!child->IsActive()) {
        why = "the tween has ended";
    } else if (child->parent) {
        why = "the tween is already part of a sequence";
    } else if (child->stepped || child->startFired) {
        why = "the tween has already played on its own";
    } else if (auto* inner = dynamic_cast<SequenceCore*>(child); inner && inner->Contains(m_core.get())) {
        // Contains looks through nested sequences and begins with the child itself. A cycle would
        // make walks over the children recurse without end and keep the cores alive through each
        // other.
        why = "the sequence would contain itself";
    }
    if (why) {
        Log::ErrorF("Failed to {} sequence '{}': {}.", action, name, why);
        return false;
    }
    // These two corrections must come before Place, which uses the child's Span to lengthen the
    // timeline.
    if (child->loops < 0) {
        Log::ErrorF("Failed to nest tween '{}': endless loops cannot play inside a sequence; it plays once.",
                    child->Describe());
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::ErrorF(
            "Failed to nest tween '{}': a speed-based tween cannot play inside a sequence; its speed is "
            "taken as its duration.",
            child->Describe());
        child->speedBased = false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (CanPlace(tween, "append to")) AsSequence(m_core)->Place(AsSequence(m_core)->length(), tween.m_core);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Only tweens move lastTweenAt, not intervals or callbacks: after a 2-second tween appended at
    // 0 and an interval of 1, a joined tween still starts at 0.
    if (CanPlace(tween, "join in"))
        AsSequence(m_core)->Place(AsSequence(m_core)->lastTweenAt(), tween.m_core);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (CanPlace(tween, "insert into")) AsSequence(m_core)->Place(std::max(0.0f, time), tween.m_core);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanBuild("append an interval to")) {
        // An interval is no item, just a longer timeline, so the next Append starts after the gap.
        // Negative seconds count as 0.
        AsSequence(m_core)->Extend(AsSequence(m_core)->length() + std::max(0.0f, seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanBuild("prepend an interval to")) AsSequence(m_core)->Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A tween appended next starts at this same time but sorts after the callback, so the callback
    // comes first.
    if (CanBuild("append a callback to"))
        AsSequence(m_core)->PlaceCallback(AsSequence(m_core)->length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (CanBuild("insert a callback into"))
        AsSequence(m_core)->PlaceCallback(std::max(0.0f, time), std::move(callback));
    return *this;
}

float Sequence::Length() const {
    return m_core ? static_cast<float>(AsSequence(m_core)->length()) : 0.0f;
}
