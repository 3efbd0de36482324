#pragma once
// The GL context the renderer draws with, as far as resources care: every GPU object remembers the
// context generation it was made in, so a new context (a test making its own, a lost surface) makes
// them again lazily, and objects of a gone context are forgotten instead of deleted.
class Gpu {
public:
    // Called by whoever makes a GLES 3.0 context current (the app's backends, test fixtures).
    static void ContextCreated();
    // Called before that context is destroyed.
    static void ContextDestroyed();

    static bool available() { return s_available; }
    static int generation() { return s_generation; }

private:
    static inline bool s_available = false;
    static inline int s_generation = 0;
};
