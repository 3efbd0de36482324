#pragma once
// Small registered types the loader tests bind content onto.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Prefab.h"
#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

enum class Flavour { NONE = 0, MINT = 1, BERRY = 2, LEMON = 7 };

class TestItem : public Asset {
public:
    std::string Name;
    int Price = 0;
    Flavour Kind = Flavour::NONE;
    uint8_t Tier = 0;
    std::shared_ptr<TestItem> Next;
};

class TestSpecialItem : public TestItem {
public:
    bool Sparkles = false;
};

struct TestEntry {
    std::shared_ptr<TestItem> Item;
    std::vector<std::shared_ptr<TestItem>> Extras;
};

class TestDay : public Asset {
public:
    int Index = -1;
    std::vector<TestEntry> Entries;
};

// An asset with a loader of its own, as pictures and sounds have ("art/candy/blue" is the only one).
class TestPicture : public Asset {
public:
    int width = 0;
    static int loads;
};

// Counts lifecycle calls of every test component.
struct Calls {
    static int awake;
    static int start;
    static void Reset() { awake = start = 0; }
};

class Spinner : public Component {
public:
    float m_Speed = 0;
    void Awake() override { ++Calls::awake; }
};

class PieceSprite : public Component {};

// A record nested in a component, with references of its own.
struct TestSlot {
    Ref<GameObject> Target;
    Ref<Spinner> Spin;
    Flavour Kind = Flavour::NONE;
    Color Tint;
    std::vector<std::shared_ptr<TestItem>> Items;
};

class Piece : public Component {
public:
    Ref<GameObject> m_Glow;
    Ref<PieceSprite> m_Sprite;
    Ref<GameObject> m_Root;
    std::shared_ptr<TestItem> m_Item;
    std::vector<TestSlot> m_Parts;
    int m_Value = 0;
    void Awake() override { ++Calls::awake; }
};

// What Board saw when it woke.
struct BoardAwake {
    bool woke = false;
    bool fieldsBound = false;
    size_t objectsInScene = 0;
    bool menuSpinnerAwake = false;
};

class Board : public Component {
public:
    Ref<GameObject> m_Tiles;
    Ref<GameObject> m_Menu;
    Ref<Spinner> m_Spinner;
    Ref<Component> m_Any;
    std::vector<Ref<GameObject>> m_Cells;
    std::shared_ptr<TestDay> m_Day;
    std::shared_ptr<TestItem> m_Item;
    std::shared_ptr<Prefab> m_PiecePrefab;
    std::vector<std::shared_ptr<TestPicture>> m_Pictures;
    TestSlot m_Main;
    std::vector<TestSlot> m_Slots;
    std::vector<Flavour> m_Flavours;
    std::vector<Color> m_Colors;
    Flavour m_Flavour = Flavour::NONE;
    Flavour m_Other = Flavour::NONE;
    Color m_Tint;
    vec3 m_Offset{0};
    quat m_Turn{1, 0, 0, 0};
    std::string m_Title;
    bool m_On = false;
    float m_Scale = 0;

    static BoardAwake seen;
    void Awake() override;
    void Start() override { ++Calls::start; }
};

// A transform subclass with fields of its own, as the UI's rectangles have.
class TestRect : public Transform {
public:
    vec2 anchoredPosition{0};
    vec2 sizeDelta{0};
    void CopyFrom(const Transform& other) override;
};
