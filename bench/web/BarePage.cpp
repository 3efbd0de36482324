// The browser bench's yardstick: what any WebGL 2 page built by the same emscripten costs when it
// draws each animation frame (60 a second): a canvas sized as the game's, cleared, nothing else.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace {
constexpr const char* kCanvas = "#canvas";

void Frame() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    // The game's render scale: the device ratio, at most 2.
    const double scale = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 2.0);
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    const int dw = static_cast<int>(w * scale + 0.5), dh = static_cast<int>(h * scale + 0.5);
    if (cw != dw || ch != dh) emscripten_set_canvas_element_size(kCanvas, dw, dh);
    glViewport(0, 0, dw, dh);
    glClearColor(0.96f, 0.78f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
