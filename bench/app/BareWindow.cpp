// The yardstick for the game's start and idle: a bare SDL2 program that opens the same 540x960
// window with a GLES 3.0 context, clears and shows it, and exits (or, with --seconds, keeps clearing
// and swapping at 60 frames a second for that long). It runs as the game does: the same rasteriser
// threads (LP_NUM_THREADS 2 unless the environment says otherwise), the same swap interval, and a
// loop that sleeps to each frame's deadline. --headless uses the offscreen driver as the game's
// headless runs do. --texture-mib M also uploads M MiB of RGBA8 textures and draws each once with a
// textured shader: the driver's cost of holding a screen's pictures, without the game.
// On standard output: "presented <seconds>" on the monotonic clock when the first present returned.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {
const char* kVertex = R"(#version 300 es
in vec2 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Pages 2048 wide of up to 2048 rows until `mib` is reached, each drawn once over the screen and
// held to the end of the run.
void UploadAndDraw(double mib) {
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glUseProgram(program);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const int width = 2048, kStrip = 128;
    std::vector<unsigned char> strip(static_cast<size_t>(width) * kStrip * 4);
    for (size_t i = 0; i < strip.size(); ++i) strip[i] = static_cast<unsigned char>(i * 7 / 5);
    long left = static_cast<long>(mib * 1024 * 1024 / 4);
    while (left > 0) {
        const int rows = static_cast<int>(std::min<long>(2048, (left + width - 1) / width));
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Strips of 128 rows (1 MiB), as the game uploads its pages: no whole copy on our side.
        for (int y = 0; y < rows; y += kStrip) {
            const int n = std::min(kStrip, rows - y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, n, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        left -= static_cast<long>(width) * rows;
    }
}
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 0, textureMiB = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--texture-mib") == 0 && i + 1 < argc) {
            textureMiB = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bare_window [--headless] [--seconds S] [--texture-mib M]\n");
            return 2;
        }
    }
    // The game's count; without it the rasteriser starts a thread per core and flatters the game.
    setenv("LP_NUM_THREADS", "2", 0);
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    const bool vsync = !headless && SDL_GL_SetSwapInterval(1) == 0;
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const Clock::time_point start = Clock::now();
    Clock::time_point deadline = start;
    bool quit = false, first = true;
    do {
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        glClearColor(1, 0.9f, 0.95f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (first && textureMiB > 0) UploadAndDraw(textureMiB);
        SDL_GL_SwapWindow(window);
        if (first) {
            std::printf("presented %.6f\n",
                        std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
            std::fflush(stdout);
        }
        first = false;
        // As a game loop paces itself: sleep to the next deadline (with vsync a little early, and let
        // the swap wait), keeping the rhythm unless a frame fell a whole period behind.
        deadline += period;
        const auto wake = vsync ? deadline - std::chrono::milliseconds(2) : deadline;
        if (Clock::now() < wake) std::this_thread::sleep_until(wake);
        if (deadline < Clock::now()) deadline = Clock::now() + period;
    } while (!quit && std::chrono::duration<double>(Clock::now() - start).count() < seconds);
    glFinish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
