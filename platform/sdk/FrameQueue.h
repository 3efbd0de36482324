#pragma once
// Work that must happen on a later frame, at a safe point: at the start of the frame (the input
// phase), before any Start or Update, never while the object tree is being walked. Used for SDK
// callbacks and scene operations. Work posted in frame N runs in frame N+1, in posting order; work
// posted while the queue runs waits for the frame after.
#include <functional>
#include <vector>

class World;

class FrameQueue {
public:
    static FrameQueue& Get();
    // Create it before the frame loop runs (the app does): the queue hooks itself into the frame
    // the first time it is reached, and a hook cannot be added while its own phase is being walked.
    static FrameQueue& Of(World& world);

    void Post(std::function<void()> work);
    size_t pending() const { return m_items.size(); }

private:
    struct Item {
        int frame;
        std::function<void()> work;
    };
    void RunDue();

    std::vector<Item> m_items;
    bool m_hooked = false;
};
