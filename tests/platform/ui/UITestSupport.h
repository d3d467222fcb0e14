/*
 * Lays out UI elements in code and drives them with injected mouse input. ButtonAt builds on Box,
 * and UIFixture owns the engine together with its input and UI systems. A test calls Build first,
 * which loads the scene and runs a frame, then Press, Release or Click. A press and a release get
 * a frame of their own, so a click takes two frames.
 */
#pragma once
// A headless engine with input and UI, and helpers to lay out elements in code.
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/UI.h"

#include <gtest/gtest.h>

#include <functional>

namespace UITest {

using namespace Torvik;
using Engine::Vec2;
using Engine::Vec4;

/// A child with a rect of `size` whose centre sits at `centre` (canvas units from the parent's bottom-left).
inline Engine::SceneObject& Box(Engine::Scene& s, const char* name, Engine::SceneObject* parent, Vec2 centre,
                                Vec2 size) {
    auto& o = s.CreateObject(name, parent);
    auto& r = o.AddComponent<UI::UIRect>();
    // Both anchors sit on the parent's bottom-left corner, so a centre of {960, 300} with size
    // {400, 120} covers x 760 to 1160 and y 240 to 360.
    r.AnchorMin = r.AnchorMax = Vec2(0.0f);
    r.Size = size;
    r.Position = centre;
    return o;
}

inline UI::Button& ButtonAt(Engine::Scene& s, const char* name, Engine::SceneObject* parent, Vec2 centre,
                            Vec2 size, int* clicks) {
    auto& o = Box(s, name, parent, centre, size);
    o.AddComponent<UI::Image>();
    auto& b = o.AddComponent<UI::Button>();
    // The listener keeps the raw pointer, so the counter must outlive the button's use. Null adds
    // no listener.
    if (clicks) b.OnClick.AddListener([clicks] { ++*clicks; });
    return b;
}

class UIFixture : public ::testing::Test {
protected:
    UIFixture() : input(engine.AddSystem<Input::InputDevices>()), ui(engine.AddSystem<UI::UISystem>()) {
        UI::Screen::ResetSize();  // 1920×1080: canvas units are pixels
    }
    ~UIFixture() override { UI::Screen::ResetSize(); }

    void Build(std::function<void(Engine::Scene&)> builder) {
        Engine::SceneManager::Register("UITest", std::move(builder));
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("UITest"));
        engine.RunFrame();
    }
    void Press(Vec2 p) {
        input.InjectMouseButton(0, true, p);
        engine.RunFrame();
    }
    void Release(Vec2 p) {
        input.InjectMouseButton(0, false, p);
        engine.RunFrame();
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    Engine::SceneObject* Find(std::string_view path) { return Engine::SceneManager::Active()->FindPath(path); }

    // Declared before input and ui, whose initialisers call AddSystem on it.
    Engine::Engine engine;
    Input::InputDevices& input;
    UI::UISystem& ui;
};

}  // namespace UITest
