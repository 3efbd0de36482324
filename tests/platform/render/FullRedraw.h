#pragma once
// The frame as it is now drawn whole into a framebuffer of its own, every quad off screen included,
// leaving the renderer's kept frame (and what it remembers of it) alone: what a redraw of every
// changed pixel, with what is off screen left out, must match.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/FrameCanvas.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"

inline Screenshot FullRedraw(RenderSystem& render, int width, int height) {
    FrameCanvas canvas;
    bool fresh = false;
    if (!canvas.Bind(width, height, fresh)) return {};
    render.SetRedrawChangesOnly(false);
    render.SetCulling(false);
    render.Render();
    render.SetCulling(true);
    render.SetRedrawChangesOnly(true);
    Screenshot shot = Screenshot::Capture(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return shot;
}

// The first pixel that differs between two frames outside the rectangles the second one says it
// drew (what a window presenting only those would get wrong); -1 when there is none.
inline int ChangedOutside(const Screenshot& before, const Screenshot& after,
                          const std::vector<PixelRect>& written) {
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * after.width + x) * 4;
            if (std::memcmp(&before.rgba[at], &after.rgba[at], 4) == 0) continue;
            const bool inside = std::any_of(written.begin(), written.end(), [x, y](const PixelRect& r) {
                return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
            });
            if (!inside) return y * after.width + x;
        }
    }
    return -1;
}
