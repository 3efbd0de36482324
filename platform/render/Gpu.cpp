#include "platform/render/Gpu.h"

void Gpu::ContextCreated() {
    ++s_generation;
    s_available = true;
}

void Gpu::ContextDestroyed() {
    // Objects of this generation are forgotten, not deleted: their context is going away with them.
    ++s_generation;
    s_available = false;
}
