/*
 * Composes the faults into one text, registers a scene that is built in code around it, and then
 * runs frames itself until something ends the loop. The caller is blocked for that time.
 */
#include "app/ContentErrorScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

#include <fmt/format.h>

#include <string>

namespace Torvik::App {

namespace {
constexpr const char* SceneName = "Content Errors";
constexpr size_t ShownFaults = 12;  // more would run off the screen; the rest are on stderr

std::string Message(const std::vector<Engine::ContentError>& errors) {
    std::string text = fmt::format("The game cannot start: its content has {} fault{}.\n\n", errors.size(),
                                   errors.size() == 1 ? "" : "s");
    for (size_t i = 0; i < errors.size() && i < ShownFaults; ++i) text += errors[i].Text() + "\n\n";
    // With 15 faults the text shows 12 and then "... and 3 more"; with exactly 12 this line is
    // left out.
    if (errors.size() > ShownFaults) text += fmt::format("... and {} more (all are in the log).\n\n", errors.size() - ShownFaults);
    return text + "Mend the files above and start again. Press Escape or close the window to quit.";
}

void Build(Engine::Scene& scene, const std::string& message) {
    Engine::SceneObject& root = scene.CreateObject("Canvas");
    auto& canvas = root.AddComponent<UI::Canvas>();
    canvas.ReferenceResolution = {1280.0f, 720.0f};
    canvas.Match = 0.5f;
    root.AddComponent<UI::UIRect>().Stretch();
    root.AddComponent<UI::Image>().Color = {0.10f, 0.11f, 0.13f, 1.0f};

    Engine::SceneObject& text = scene.CreateObject("Message", &root);
    auto& rect = text.AddComponent<UI::UIRect>();
    rect.Stretch();
    rect.Size = {-80.0f, -80.0f};  // a margin of 40 on each side
    auto& label = text.AddComponent<UI::TextLabel>();
    label.Text = message;
    label.FontSize = 20.0f;
    label.Wrap = true;
    // Fault texts may contain markup characters, which have to appear as they are.
    label.RichText = false;
    label.VerticalAlign = UI::TextVerticalAlign::Top;
    label.Color = {0.95f, 0.85f, 0.80f, 1.0f};
}
}  // namespace

void ShowContentErrors(Engine::Engine& engine, const std::vector<Engine::ContentError>& errors,
                       std::optional<double> seconds) {
    std::string message = Message(errors);
    // The message is captured by value because the registered builder can outlive this call.
    Engine::SceneManager::Register(SceneName, [message](Engine::Scene& scene) { Build(scene, message); });
    if (!Engine::SceneManager::LoadImmediately(SceneName)) return;
    while (!engine.QuitRequested() && !Input::Input::GetKeyDown(Input::Key::Escape)) {
        engine.RunFrame();
        // Compares the engine's real time itself, not the time since this call. The small
        // tolerance lets a clock that falls short by rounding, such as 1.9999999999 against 2, end
        // the loop without another frame. The test follows RunFrame, so even a tiny limit shows
        // one frame.
        if (seconds && Engine::Time::RealTime() + 1e-9 >= *seconds) break;
    }
}

}  // namespace Torvik::App
