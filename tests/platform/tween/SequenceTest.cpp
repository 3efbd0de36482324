// Placing tweens and callbacks on a timeline, and the timeline's own loops and ease.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {
using Events = std::vector<std::pair<std::string, float>>;

// Builds sequences whose children and callbacks note the sequence's own time when they start.
struct Timeline {
    Sequence seq = Tweens::NewSequence();
    Events events;
    // Each float has a heap block of its own because the tweens keep raw pointers to it; stored
    // directly in the vector, the floats would move when a later Child() makes it grow.
    std::vector<std::unique_ptr<float>> values;

    // Makes a linear tween that takes a new float from 0 to 1 and notes its name when it starts,
    // which is after its own delay. The tween points into this Timeline, so the Timeline must stay
    // in place while the sequence plays.
    Tween Child(const std::string& name, float duration, float delay = 0) {
        values.push_back(std::make_unique<float>(0));
        float* v = values.back().get();
        return Tweens::To(
                   nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .SetDelay(delay)
            .OnStart(Note(name));
    }
    // The returned callback reads seq.Elapsed() when it runs, not when it is made, so an event
    // carries the timeline position the callback sees. It captures this, so a Timeline must not be
    // copied or moved once notes exist.
    std::function<void()> Note(const std::string& name) {
        return [this, name] { events.emplace_back(name, seq.Elapsed()); };
    }
};

struct PlacementCase {
    const char* what;
    std::function<void(Timeline&)> build;
    Events expected;
    // The expected Length(), and also the time at which the completion callback must be noted.
    float length;
};

// Join places a child at the start of the one added before it, while Append uses the current end.
// In "insert, join" a runs from 0.5 to 1.5 and b from 0.5 to 1, so the length stays 1.5. A child's
// delay takes up room: a with 0.25 of delay and 1 s of play puts the next child at 1.25.
TEST(Sequence, PlacementOfAppendJoinInsertIntervalsAndCallbacks) {
    const PlacementCase cases[] = {
        {"append, append",
         [](Timeline& t) { t.seq.Append(t.Child("a", 1)).Append(t.Child("b", 0.5f)); },
         {{"a", 0}, {"b", 1}},
         1.5f},
        {"append, join",
         [](Timeline& t) { t.seq.Append(t.Child("a", 1)).Join(t.Child("b", 0.5f)); },
         {{"a", 0}, {"b", 0}},
         1},
        {"insert",
         [](Timeline& t) { t.seq.Append(t.Child("a", 1)).Insert(0.25f, t.Child("b", 1)); },
         {{"a", 0}, {"b", 0.25f}},
         1.25f},
        {"insert, join",
         [](Timeline& t) { t.seq.Insert(0.5f, t.Child("a", 1)).Join(t.Child("b", 0.5f)); },
         {{"a", 0.5f}, {"b", 0.5f}},
         1.5f},
        {"interval, append",
         [](Timeline& t) { t.seq.AppendInterval(0.5f).Append(t.Child("a", 1)); },
         {{"a", 0.5f}},
         1.5f},
        {"prepend interval",
         [](Timeline& t) { t.seq.Append(t.Child("a", 1)).AppendCallback(t.Note("c")).PrependInterval(0.5f); },
         {{"a", 0.5f}, {"c", 1.5f}},
         1.5f},
        {"callbacks",
         [](Timeline& t) {
             t.seq.AppendCallback(t.Note("first")).Append(t.Child("a", 1)).AppendCallback(t.Note("end"));
             // Inserted callbacks run by time, not by the order of the calls: 0.25 comes before
             // the "end" appended earlier at 1. The one at 3 lies past the last tween and
             // stretches the length to 3.
             t.seq.InsertCallback(0.25f, t.Note("inserted")).InsertCallback(3, t.Note("late"));
         },
         {{"first", 0}, {"a", 0}, {"inserted", 0.25f}, {"end", 1}, {"late", 3}},
         3},
        {"a child's own delay",
         [](Timeline& t) { t.seq.Append(t.Child("a", 1, 0.25f)).Append(t.Child("b", 0.25f)); },
         {{"a", 0.25f}, {"b", 1.25f}},
         1.5f},
        {"nested",
         [](Timeline& t) {
             // The inner sequence starts after the 0.25 s interval, so its last callback falls at
             // 0.25 + 0.5 = 0.75, the very time b starts. The expected order settles the tie: the
             // inner end comes first.
             Sequence inner = Tweens::NewSequence();
             inner.Append(t.Child("a", 0.5f)).AppendCallback(t.Note("inner end"));
             t.seq.AppendInterval(0.25f).Append(inner).Append(t.Child("b", 0.5f));
         },
         {{"a", 0.25f}, {"inner end", 0.75f}, {"b", 0.75f}},
         1.25f},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Timeline t;
        c.build(t);
        // Added last, after the case has built its timeline, and expected below at exactly the
        // sequence's length.
        t.seq.OnComplete(t.Note("done"));
        EXPECT_FLOAT_EQ(t.seq.Length(), c.length);
        // One 10 s frame crosses every timeline here, the longest being 3 s. The noted times must
        // still be the events' own, so Elapsed() has to stand at each event while its callback
        // runs, not at the end of the frame.
        w.Frames(1, 10);
        Events expected = c.expected;
        expected.emplace_back("done", c.length);
        ASSERT_EQ(t.events.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(t.events[i].first, expected[i].first);
            EXPECT_NEAR(t.events[i].second, expected[i].second, 1e-5) << expected[i].first;
        }
        for (const auto& v : t.values) EXPECT_EQ(*v, 1.0f) << "every child ends at its end value";
    }
}

struct SequenceLoopCase {
    LoopType type;
    std::vector<std::pair<float, float>> values;  // (a, b) every 0.5 s
};

// Yoyo plays the second loop backwards through the whole timeline: at 2.5 s b is halfway back
// while a still holds 10, and a only returns once b is at 0. Restart resets both children, so at
// 2.5 s b reads 0 again although its own tween is not due yet.
TEST(Sequence, LoopsApplyToTheWholeTimeline) {
    const SequenceLoopCase cases[] = {
        {LoopType::Yoyo, {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 5}, {10, 0}, {5, 0}, {0, 0}}},
        {LoopType::Restart, {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 0}, {10, 0}, {10, 5}, {10, 10}}},
    };
    for (const SequenceLoopCase& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        TestWorld w;
        float a = 0, b = 0;
        // Counts the callback at 1.5 s, which lies inside the second tween, so both loops pass
        // over it away from their boundaries.
        int marks = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::To(
                       nullptr, [&] { return a; }, [&](float v) { a = v; }, 10.0f, 1)
                       .SetEase(Ease::Linear))
            .Append(Tweens::To(
                        nullptr, [&] { return b; }, [&](float v) { b = v; }, 10.0f, 1)
                        .SetEase(Ease::Linear))
            .InsertCallback(1.5f, [&] { ++marks; })
            .SetLoops(2, c.type);
        std::vector<std::pair<float, float>> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            w.Frames(1, 0.5f);
            seen.emplace_back(a, b);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(marks, c.type == LoopType::Yoyo ? 1 : 2) << "callbacks run on forward plays";
        EXPECT_FALSE(seq.IsActive());
    }
}

// InQuad squares the progress of the full 1 s timeline, interval included. At 0.5 s that gives
// 0.25 s of timeline, half of the 0.5 s tween, hence 4 of 8. At 1 s the eased time is past the
// tween, which has landed on 8.
TEST(Sequence, EaseMapsTheWholeTimeline) {
    TestWorld w;
    float a = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::To(
                   nullptr, [&] { return a; }, [&](float v) { a = v; }, 8.0f, 0.5f)
                   .SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .SetEase(Ease::InQuad);
    w.Frames(1, 0.5f);  // eased 0.25 of the timeline: halfway through the tween
    EXPECT_EQ(a, 4.0f);
    w.Frames(1, 0.5f);
    EXPECT_EQ(a, 8.0f);
}

TEST(Sequence, KillAndCompleteReachTheChildren) {
    TestWorld w;
    std::vector<std::string> log;
    float a = 0;
    // The log is captured by reference and the text by copy, so a note may outlive the string it
    // was made from but not the log.
    auto note = [&log](const std::string& what) { return [&log, what] { log.push_back(what); }; };
    Sequence killed = Tweens::NewSequence();
    killed
        .Append(Tweens::To(
                    nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1)
                    .OnKill(note("child kill")))
        .AppendCallback(note("never"))
        .OnKill(note("seq kill"));
    Sequence completed = Tweens::NewSequence();
    completed.AppendInterval(1).AppendCallback(note("callback")).OnComplete(note("complete"));
    w.Frames(1, 0.5f);
    // Killed halfway: the child's kill callback runs before the sequence's, and the callback
    // waiting at 1 s is dropped.
    killed.Kill();
    // Completing at 0.5 s still runs the callback at 1 s that playback had not reached, and then
    // the sequence's own completion.
    completed.Complete();
    // Two more seconds give anything left over from either sequence the chance to show up in the
    // log.
    w.Frames(4, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"child kill", "seq kill", "callback", "complete"}));
}

// A refused call logs its reason and leaves the sequence as it was, which the length at the end
// confirms.
TEST(Sequence, RefusesWhatCannotBePlaced) {
    TestWorld w;
    float a = 0;
    auto make = [&] {
        return Tweens::To(
            nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1);
    };
    // Playing one frame on its own is what makes this tween unfit for a sequence.
    Tween played = make();
    w.Frames(1);
    Sequence seq = Tweens::NewSequence();
    seq.Append(played);
    EXPECT_TRUE(
        Log::Contains("Failed to append to sequence 'sequence': the tween has already played on its own."));
    Sequence other = Tweens::NewSequence();
    Tween shared = make();
    seq.Append(shared);
    // The first sequence keeps the shared tween; the second is the one refused.
    other.Join(shared);
    EXPECT_TRUE(Log::Contains("the tween is already part of a sequence"));
    seq.Append(seq);
    EXPECT_TRUE(Log::Contains("the sequence would contain itself"));
    // The sequence starts in this frame, and from then on its timeline is closed to additions.
    w.Frames(1);
    seq.AppendInterval(1);
    EXPECT_TRUE(Log::Contains("it has already started playing"));
    // Just the shared 1 s tween counts: the played tween, the sequence itself and the late
    // interval added nothing.
    EXPECT_FLOAT_EQ(seq.Length(), 1);
}
}  // namespace
