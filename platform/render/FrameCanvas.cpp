/*
 * Holds on to one framebuffer with the last frame's pixels, either made here by Bind or borrowed
 * through Adopt. Both compare the stored size and context generation with the current ones and go
 * through Release before taking another framebuffer, and `fresh` tells the caller that the old
 * pixels are gone. CopyTo then brings the frame, or one rectangle of it, to another framebuffer.
 */
#include "platform/render/FrameCanvas.h"

#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"
#include "platform/render/RedrawRegion.h"

FrameCanvas::~FrameCanvas() {
    Release();
}

void FrameCanvas::Release() {
    // Names of a gone context are forgotten, not deleted.
    if (!m_adopted && m_generation == Gpu::generation() && Gpu::available() && m_framebuffer) {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_color);
    }
    m_framebuffer = m_color = 0;
    m_width = m_height = 0;
    // Context generations start at 0 and only grow, so -1 matches none of them.
    m_generation = -1;
    m_adopted = false;
}

bool FrameCanvas::Bind(int width, int height, bool& fresh) {
    fresh = false;
    if (!m_adopted && m_generation == Gpu::generation() && m_width == width && m_height == height &&
        m_framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return true;
    }
    Release();
    m_generation = Gpu::generation();
    m_width = width;
    m_height = height;
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Deleting the bound framebuffer returns the binding to 0, and the cleared fields make the
        // next Bind try again.
        Release();
        return false;
    }
    fresh = true;
    return true;
}

void FrameCanvas::Adopt(unsigned target, int width, int height, bool& fresh) {
    fresh = !m_adopted || m_framebuffer != target || m_generation != Gpu::generation() || m_width != width ||
            m_height != height;
    if (fresh) {
        // Runs while m_adopted still describes the old framebuffer, so one made by Bind is deleted
        // and a borrowed one is not.
        Release();
        m_adopted = true;
        m_framebuffer = target;
        m_generation = Gpu::generation();
        m_width = width;
        m_height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void FrameCanvas::CopyTo(unsigned target, const PixelRect* rect) const {
    if (m_adopted && target == m_framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return;
    }
    glDisable(GL_SCISSOR_TEST);  // a blit is cut by the scissor too
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    const PixelRect r = rect ? *rect : PixelRect{0, 0, m_width, m_height};
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit needed separate read and draw bindings; this joins them on `target` again.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}
