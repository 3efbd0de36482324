/*
 * Holds posted work until the frame count has passed the one it was posted in, then runs it from a
 * world hook.
 */
#include "platform/sdk/FrameQueue.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

FrameQueue& FrameQueue::Get() {
    return Of(World::Current());
}

FrameQueue& FrameQueue::Of(World& world) {
    FrameQueue& queue = world.Service<FrameQueue>();
    if (!queue.m_hooked) {
        queue.m_hooked = true;
        world.AddHook(FramePhase::Input, [&queue] { queue.RunDue(); });
    }
    return queue;
}

void FrameQueue::Post(std::function<void()> work) {
    m_items.push_back({Time::frameCount, std::move(work)});
}

void FrameQueue::RunDue() {
    std::vector<Item> due;
    // Due items leave m_items before any runs, since work may call Post and grow the vector.
    std::erase_if(m_items, [&](Item& item) {
        if (item.frame >= Time::frameCount) return false;
        due.push_back(std::move(item));
        return true;
    });
    for (auto& item : due) item.work();
}
