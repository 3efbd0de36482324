#pragma once
// The frame as it is now drawn whole into a framebuffer of its own, leaving the renderer's kept
// frame (and what it remembers of it) alone: what a redraw of every changed pixel must match.
#include "platform/render/FrameCanvas.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"

inline Screenshot FullRedraw(RenderSystem& render, int width, int height) {
    FrameCanvas canvas;
    bool fresh = false;
    if (!canvas.Bind(width, height, fresh)) return {};
    render.SetRedrawChangesOnly(false);
    render.Render();
    render.SetRedrawChangesOnly(true);
    Screenshot shot = Screenshot::Capture(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return shot;
}
