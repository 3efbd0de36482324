#pragma once
// One number for everything a canvas's layout reads: each rectangle's placement fields and the
// state of its own sync, every object's activity and active children, and the settings of layout groups,
// elements, size fitters and the graphics that have a layout size (a label's text and style, an
// image's picture). The UI pass lays a canvas out again only when this number moves, so game code
// may keep writing those fields directly.
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

class Canvas;
class Component;
class RectTransform;
class Transform;

class LayoutFingerprint {
public:
    static uint64_t Of(const Canvas& root);

private:
    void Add(uint64_t v);
    void Add(float v);
    void Add(bool v) { Add(uint64_t{v ? 1U : 2U}); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(vec2 v);
    void Add(vec3 v);
    void Add(std::string_view s);

    void AddTree(const Transform* t);
    void AddRect(const RectTransform& rt);
    void AddComponent(const Component* c);

    uint64_t m_h = 0xcbf29ce484222325ULL;
};
