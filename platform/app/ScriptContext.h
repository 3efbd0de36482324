#pragma once
// What a script command can do: queue pointer gestures and waits for the coming frames, ask where
// things are on screen, and ask the app for screenshots or the end of the run. Screen points here
// are pixels with the origin at the bottom left, as PointerInput has them; script files give them
// from the top left (FromTopLeft converts).
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

class ScriptContext {
public:
    // Called before a frame with the seconds since the step began (0 the first time); true when the
    // step is over, so it takes no more frames.
    using Step = std::function<bool(double elapsed)>;

    // The app side: screenshots and the end of the run.
    struct Host {
        std::function<void(const std::filesystem::path&)> screenshot;
        std::function<void(int exitCode)> quit;
    };

    explicit ScriptContext(Host host) : m_host(std::move(host)) {}

    // ---- gestures, each taking frames after the ones already queued ----
    void Press(vec2 pixel);    // one frame
    void Move(vec2 pixel);     // one frame
    void Release(vec2 pixel);  // one frame
    void Tap(vec2 pixel);      // press, then release a frame later
    // Press at the first point, move through every point over `seconds` (each point is passed
    // through, whatever the frame rate), release at the last.
    void Drag(std::vector<vec2> points, float seconds);
    void Wait(float seconds);
    // The frame drawn next is written as PNG.
    void Screenshot(std::filesystem::path file);
    void Quit(int exitCode = 0);
    void Queue(Step step) { m_steps.push_back(std::move(step)); }

    // ---- where things are ----
    // A script's top-left pixel to ours.
    vec2 FromTopLeft(vec2 topLeft) const;
    vec2 ToTopLeft(vec2 pixel) const;
    // The main camera's view of a world point; false without a camera.
    static bool WorldToScreen(const vec3& world, vec2& pixel);
    // Whether the main camera shows the world point on screen.
    static bool InView(const vec3& world);
    // The screen point a tap on the object at that scene path would hit, or false with `error` (why:
    // missing, inactive, off screen, faded out, covered by another object).
    static bool TapPoint(const std::string& path, vec2& pixel, std::string& error);
    // The same for an object in hand.
    static bool TapPoint(const GameObject* object, vec2& pixel, std::string& error);

    // ---- runner side ----
    // Runs due steps; true when the coming frame belongs to a step, false when none is queued.
    bool RunSteps();
    bool quitRequested() const { return m_quit; }
    int exitCode() const { return m_exitCode; }

private:
    Host m_host;
    std::deque<Step> m_steps;
    bool m_started = false;  // the front step has had its first call
    double m_stepStart = 0;
    bool m_quit = false;
    int m_exitCode = 0;
};
