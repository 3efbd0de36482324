#include "platform/app/web/WebBackend.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Gpu.h"

namespace {
WebBackend* Self(void* data) {
    return static_cast<WebBackend*>(data);
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* data) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list holds the other fingers on the screen too. Without this test a second finger
        // landing would feed another down for the first one.
        if (t.isChanged) Self(data)->OnTouch(type, t.identifier, t.targetX, t.targetY);
    }
    // Taken: the browser neither scrolls nor makes mouse events of it.
    return EM_TRUE;
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* data) {
    Self(data)->OnMouse(type, e->targetX, e->targetY, e->button);
    return EM_TRUE;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Self(data)->OnVisibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* data) {
    // Blur and focus share this callback; the event type tells them apart.
    Self(data)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

// Any touch or click on the page is the player back, wherever it lands (beside the canvas, in
// a portal's frame); left to the page, which may have its own use for it.
EM_BOOL OnPageTouch(int, const EmscriptenTouchEvent*, void* data) {
    Self(data)->OnFocus(true);
    return EM_FALSE;
}

EM_BOOL OnPageMouse(int, const EmscriptenMouseEvent*, void* data) {
    Self(data)->OnFocus(true);
    return EM_FALSE;
}

EM_BOOL OnResizeEvent(int, const EmscriptenUiEvent*, void* data) {
    Self(data)->RefreshSize();
    return EM_FALSE;
}
}  // namespace

WebBackend::~WebBackend() {
    // The listeners hold `this`, so they must go before the object does. The call removes every
    // html5 listener of the program, not just those set in Open.
    emscripten_html5_remove_all_event_listeners();
    if (m_context) {
        // Gpu is told while the context still exists.
        Gpu::ContextDestroyed();
        emscripten_webgl_destroy_context(m_context);
    }
}

bool WebBackend::Open(int, int, std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    // tools/web/page.js makes the context early with these same attributes: keep them in step.
    m_context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (m_context <= 0) {
        m_context = 0;
        error = "the browser gives no WebGL 2 context";
        return false;
    }
    emscripten_webgl_make_context_current(m_context);
    Gpu::ContextCreated();
    RefreshSize();

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityEvent);
    // The page's own focus only, in the bubble phase: blur does not bubble, so the canvas losing
    // focus to the page around it (a tap beside it) is not the player leaving.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
    emscripten_set_touchstart_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnPageTouch);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnPageMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResizeEvent);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        m_hidden = visibility.hidden;
    m_lastFrame = emscripten_get_now();
    return true;
}

double WebBackend::RenderScale(double devicePixelRatio) {
    return std::clamp(devicePixelRatio, 1.0, kMaxRenderScale);
}

void WebBackend::RefreshSize() {
    emscripten_get_element_css_size(kCanvas, &m_cssW, &m_cssH);
    m_cssW = std::max(m_cssW, 1.0);
    m_cssH = std::max(m_cssH, 1.0);
    m_pixelRatio = emscripten_get_device_pixel_ratio();
    const double scale = RenderScale(m_pixelRatio);
    m_drawW = static_cast<int>(m_cssW * scale + 0.5);
    m_drawH = static_cast<int>(m_cssH * scale + 0.5);
    emscripten_set_canvas_element_size(kCanvas, m_drawW, m_drawH);
    // A CSS pixel is 1/96 inch by definition; phones make that about a point of the screen.
    m_dpi = static_cast<float>(96 * scale);
    // A resized canvas is cleared: the next frame is drawn whole.
    m_mustRedraw = true;
}

bool WebBackend::PollEvents() {
    // The browser delivers events between animation frames; the size may follow the page's layout
    // and the ratio a move to another screen or a zoom.
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    if (w != m_cssW || h != m_cssH || emscripten_get_device_pixel_ratio() != m_pixelRatio) RefreshSize();
    return true;
}

bool WebBackend::KeepsLastFrame() {
    // The canvas shows its last frame for as long as nothing is drawn into it.
    const bool keeps = !m_mustRedraw;
    m_mustRedraw = false;
    return keeps;
}

void WebBackend::BeginFrame() {
    // Framebuffer 0 is the canvas itself; an offscreen target may still be bound from the last
    // frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Seconds since the last call, held to 0..0.1. After a stall of 250 ms it returns 0.1, and the
// other 0.15 s are dropped, not caught up later, because m_lastFrame has already moved to now.
float WebBackend::NextDelta() {
    const double now = emscripten_get_now();
    const double dt = (now - m_lastFrame) / 1000.0;
    m_lastFrame = now;
    // A stall (a busy main thread, a debugger) must not jump the game ahead.
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

// Scales to drawing pixels and turns y upward from the bottom edge. On a 400 x 800 canvas drawn at
// 800 x 1600, the CSS point (100, 50) becomes (200, 1500). The scale comes from the rounded
// drawing size, so the canvas's far edges land on the drawing's edges.
vec2 WebBackend::ToPixels(float cssX, float cssY) const {
    const float sx = static_cast<float>(m_drawW / m_cssW);
    const float sy = static_cast<float>(m_drawH / m_cssH);
    return {cssX * sx, m_drawH - cssY * sy};
}

// Maps the browser's touch identifiers, which can be any number, to small finger ids. A known
// touch keeps its id until it ends; an unknown one gets -1, or a new slot when `create` is set.
int WebBackend::FingerSlot(int touchId, bool create) {
    for (const Slot& s : m_fingers) {
        if (s.touchId == touchId) return s.id;
    }
    if (!create) return -1;
    // Takes the lowest free id: with 0, 1 and 2 down, lifting 1 makes the next new finger 1 again.
    int id = 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Slot& s) { return s.id == id; })) ++id;
    m_fingers.push_back({touchId, id});
    return id;
}

int WebBackend::IdleFrameInterval(bool steady, double untouchedMs) {
    if (untouchedMs < kIdleAfterMs) return 1;
    if (steady) return untouchedMs < kSteadyAloneAfterMs ? 2 : 4;
    return untouchedMs < kLeftAloneAfterMs ? 2 : 3;
}

void WebBackend::Touched() {
    m_lastInput = emscripten_get_now();
    // The frame that answers comes at the next animation frame, not up to three later.
    if (m_frameInterval == 1) return;
    m_frameInterval = 1;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void WebBackend::SetScreenSteady(bool steady) {
    const int interval = IdleFrameInterval(steady, emscripten_get_now() - m_lastInput);
    if (interval == m_frameInterval) return;
    m_frameInterval = interval;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

void WebBackend::OnTouch(int eventType, int touchId, float cssX, float cssY) {
    Touched();
    const vec2 at = ToPixels(cssX, cssY);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            PointerInput::SetTouchSupported(true);
            PointerInput::FeedDown(FingerSlot(touchId, true), at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (int id = FingerSlot(touchId, false); id >= 0) PointerInput::FeedMove(id, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            if (int id = FingerSlot(touchId, false); id >= 0) {
                if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) {
                    PointerInput::FeedUp(id, at);
                } else {
                    PointerInput::FeedCancel(id);
                }
            }
            std::erase_if(m_fingers, [&](const Slot& s) { return s.touchId == touchId; });
            break;
        default:
            break;
    }
}

void WebBackend::OnMouse(int eventType, float cssX, float cssY, int button) {
    Touched();
    const vec2 at = ToPixels(cssX, cssY);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        PointerInput::FeedMove(PointerInput::kMouse, at);
    } else if (button == 0) {
        if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            PointerInput::FeedDown(PointerInput::kMouse, at);
        } else {
            PointerInput::FeedUp(PointerInput::kMouse, at);
        }
    }
}

void WebBackend::OnVisibility(bool hidden) {
    m_hidden = hidden;
    UpdateAway();
}

void WebBackend::OnFocus(bool focused) {
    m_blurred = !focused;
    UpdateAway();
}

void WebBackend::UpdateAway() {
    const bool wasAway = away();
    SetAway(m_hidden || m_blurred);
    // The time spent away is no game time; the browser may have let the last frame go meanwhile.
    if (wasAway && !away()) {
        m_lastFrame = emscripten_get_now();
        m_mustRedraw = true;
    }
}
