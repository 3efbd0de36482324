#pragma once
// A framebuffer of the renderer's own that keeps the last frame, so that a frame can redraw only
// what changed and then be copied to the window (whose back buffer is undefined after a swap); or
// the window's own framebuffer where that keeps its pixels (presented by copying rectangles out of
// it instead of swapping), which then needs no copy at all.
struct PixelRect;

class FrameCanvas {
public:
    FrameCanvas() = default;
    ~FrameCanvas();
    FrameCanvas(const FrameCanvas&) = delete;
    FrameCanvas& operator=(const FrameCanvas&) = delete;

    // Binds the framebuffer, made again at a new size or in a new context; `fresh` says its pixels
    // are new (nothing drawn yet). False when the driver cannot make one (then nothing is bound).
    bool Bind(int width, int height, bool& fresh);
    // Keeps the frame in `target` itself, which holds its pixels from frame to frame, and binds it;
    // `fresh` as above (first adopted, or at a new size or in a new context).
    void Adopt(unsigned target, int width, int height, bool& fresh);
    // Copies the whole frame (or those pixels) into `target` and leaves that bound for drawing and
    // reading; nothing to copy when `target` is the adopted framebuffer.
    void CopyTo(unsigned target, const PixelRect* rect = nullptr) const;
    unsigned framebuffer() const { return m_framebuffer; }
    // Drops the framebuffer (its pixels are not wanted any more).
    void Release();

private:
    unsigned m_framebuffer = 0, m_color = 0;
    int m_width = 0, m_height = 0;
    int m_generation = -1;
    bool m_adopted = false;  // m_framebuffer is not ours
};
