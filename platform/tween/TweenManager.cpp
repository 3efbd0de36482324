/*
 * Owns the root tweens of a world and plays them frame by frame. New tweens wait in m_added until
 * the next Step takes them into m_running; Step then plays the events of all tweens in time order
 * from a heap, brings each tween to the end of the frame and drops those that ended. Kill,
 * Complete and the queries walk both lists and skip tweens with a parent, which are reached
 * through their sequence.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <functional>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/TweenCore.h"

namespace {
// Calls `visit` on the node and every node inside it; stops early when it returns true.
bool AnyNode(TweenCore& node, const std::function<bool(TweenCore&)>& visit) {
    if (visit(node)) return true;
    bool found = false;
    node.VisitChildren([&](TweenCore& child) {
        // VisitChildren cannot be stopped midway, so once there is a match the remaining children
        // are passed over.
        if (!found) found = AnyNode(child, visit);
    });
    return found;
}
}  // namespace

TweenManager::TweenManager() {
    World::Current().AddHook(FramePhase::Tweens, [this] { Step(); });
}

TweenManager::~TweenManager() {
    // The world is going away: nothing more may run or be written.
    for (auto& t : m_running) t->Abandon();
    for (auto& t : m_added) t->Abandon();
}

TweenManager& TweenManager::Current() {
    return World::Current().Service<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    // Kept apart from m_running, because a callback may create tweens while Step walks that list
    // by index.
    m_added.push_back(std::move(tween));
}

void TweenManager::Step() {
    for (auto& t : m_added) {
        // A tween put into a sequence or killed since it was added is not taken over; clearing the
        // list lets go of it.
        if (!t->parent && t->IsActive()) m_running.push_back(std::move(t));
    }
    m_added.clear();

    const double scaled = Time::deltaTime;
    const double unscaled = Time::unscaledDeltaTime;
    const size_t count = m_running.size();
    auto stepOf = [&](const TweenCore& t) { return t.unscaled ? unscaled : scaled; };
    // Asked again after each advance, since a callback can kill or pause any tween, or put it into
    // a sequence.
    auto runs = [](const TweenCore& t) { return !t.parent && !t.paused && t.IsActive(); };

    // First the events inside this step, across all tweens in time order.
    m_due.clear();
    auto later = [](const Due& a, const Due& b) {
        // The heap functions bring the greatest element to the front, so ordering by "later"
        // yields the earliest event; equal times go by index, which is the order of adding.
        return a.fraction != b.fraction ? a.fraction > b.fraction : a.index > b.index;
    };
    // Where each tween ends this step, in its own clock.
    std::vector<double>& ends = m_ends;
    ends.resize(count);
    for (size_t i = 0; i < count; ++i) {
        TweenCore& t = *m_running[i];
        // Filled in for paused tweens too: one resumed by a callback during this step is still
        // moved by the last loop.
        ends[i] = t.position + stepOf(t);
        if (!runs(t)) continue;
        const double at = t.NextEvent();
        if (at > ends[i] + TweenCore::kEpsilon) continue;
        const double step = stepOf(t);
        // Fractions make scaled and unscaled tweens comparable although their steps differ in
        // length. Position 1, step 0.5 and an event at 1.2 give 0.4; with a step of 0, as when
        // time stands still, whatever is due gets 0.
        m_due.push_back({step > 0 ? (std::max(at, t.position) - t.position) / step : 0.0, i, at});
    }
    std::make_heap(m_due.begin(), m_due.end(), later);
    while (!m_due.empty()) {
        std::pop_heap(m_due.begin(), m_due.end(), later);
        Due due = m_due.back();
        m_due.pop_back();
        TweenCore& t = *m_running[due.index];
        if (!runs(t)) continue;
        // An event accepted through the epsilon may lie just past the end, so the playhead is held
        // to this step.
        const double to = std::min(std::max(due.at, t.position), ends[due.index]);
        t.AdvanceTo(to, to >= ends[due.index]);
        if (!runs(t)) continue;
        const double at = t.NextEvent();
        if (at > ends[due.index] + TweenCore::kEpsilon) continue;
        // Everything due at one time runs in one advance; an event that stays put would spin.
        if (at <= due.at) continue;
        const double step = stepOf(t);
        // The tween has already moved, so the fraction is taken from where it began the step:
        // start 1, step 0.5 and a next event at 1.4 give 0.8, wherever the playhead is now.
        const double start = ends[due.index] - step;
        m_due.push_back({step > 0 ? (std::max(at, t.position) - start) / step : 0.0, due.index, at});
        std::push_heap(m_due.begin(), m_due.end(), later);
    }
    // Then every tween to the end of the step.
    for (size_t i = 0; i < count; ++i) {
        TweenCore& t = *m_running[i];
        // A tween already there is moved to the same spot again; updatedAt keeps its on-update
        // from running twice.
        if (runs(t)) t.AdvanceTo(ends[i]);
    }
    // Removal waits until here because the heap entries and `ends` refer to tweens by index.
    std::erase_if(m_running, [](const std::shared_ptr<TweenCore>& t) { return !t->IsActive() || t->parent; });
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int found = 0;
    auto visit = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
        // Killing runs callbacks, which may add tweens: walk by index over what is there now.
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            // An own reference, as callbacks run by the kill may grow the list and move its
            // elements.
            std::shared_ptr<TweenCore> root = list[i];
            if (!root->IsActive() || root->parent) continue;
            if (root->TargetIs(target)) {
                // A matching sequence counts as one, whatever it holds; its inner tweens are not
                // searched.
                root->Kill(complete);
                ++found;
                continue;
            }
            AnyNode(*root, [&](TweenCore& node) {
                if (&node != root.get() && node.IsActive() && node.TargetIs(target)) {
                    // Killed without completing, even when `complete` is set, since an inner tween
                    // cannot jump ahead of its sequence. Returning false below keeps the search
                    // going through all nodes.
                    node.Kill();
                    ++found;
                }
                return false;
            });
        }
    };
    visit(m_running);
    visit(m_added);
    return found;
}

int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    int found = 0;
    for (auto* list : {&m_running, &m_added}) {
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<TweenCore> root = (*list)[i];
            // Only roots are matched: a tween inside a sequence is neither completed nor counted.
            if (root->parent || !root->IsActive() || !root->TargetIs(target)) continue;
            root->Complete();
            ++found;
        }
    }
    return found;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&m_running, &m_added}) {
        for (const auto& root : *list) {
            // Pausing is decided by the root alone; the paused flag of an inner tween has no say.
            if (root->parent || !root->IsPlaying()) continue;
            if (AnyNode(*root, [&](TweenCore& node) { return node.IsActive() && node.TargetIs(target); }))
                return true;
        }
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    int found = 0;
    for (auto* list : {&m_running, &m_added}) {
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<TweenCore> root = (*list)[i];
            if (root->parent || !root->IsActive()) continue;
            root->Kill(complete);
            ++found;
        }
    }
    return found;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&m_running, &m_added}) {
        // Tweens still waiting for their first step are counted as well.
        for (const auto& t : *list) n += (!t->parent && t->IsActive()) ? 1 : 0;
    }
    return n;
}
