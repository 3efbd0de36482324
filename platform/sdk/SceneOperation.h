#pragma once
// A scene load or unload in flight. It finishes on a later frame than the request; poll isDone()
// once a frame (a routine's WaitUntil does).
#include <string>

class SceneOperation {
public:
    enum class Kind { Load, Unload };

    SceneOperation(Kind kind, std::string scene) : m_kind(kind), m_scene(std::move(scene)) {}

    Kind kind() const { return m_kind; }
    const std::string& sceneName() const { return m_scene; }
    bool isDone() const { return m_done; }
    // Done and the scene is loaded (or unloaded) as asked; a failure has logged its reason.
    bool succeeded() const { return m_done && m_ok; }
    float progress() const { return m_done ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    void Finish(bool ok) {
        m_done = true;
        m_ok = ok;
    }

    Kind m_kind;
    std::string m_scene;
    bool m_done = false;
    bool m_ok = false;
};
