#pragma once
// A choice among text options. A click opens a list of the options over
// everything else on its canvas; choosing one sets the value and calls
// onValueChanged(index); a click anywhere else closes the list.
//
// The open list is made of scene objects under the canvas object: "Dropdown Blocker"
// (full screen, catches the click outside) and "Dropdown List" with children
// "Item 0", "Item 1", … (each with a "Label"), so a script clicks an option with
// e.g. "Canvas/Dropdown List/Item 2".
//
// Content: {"type":"Dropdown","options":["Low","Medium","High"],"value":0,"caption":"Label#TextLabel",
//           "itemHeight":60,"fontSize":32,"listColor":"#202020","itemColor":"#303030",
//           "selectedColor":"#1e88e5","textColor":"#ffffff",
//           "onValueChanged":[{"target":"/Settings#Settings","method":"SetQualityLevel"}], ...Selectable fields}

#include "platform/engine/DesignerEvent.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace Torvik::UI {

class TextLabel;

class Dropdown : public Selectable {
public:
    Engine::DesignerEvent<int> OnValueChanged;

    float ItemHeight = 60.0f;
    float FontSize = 32.0f;
    Vec4 ListColor{0.125f, 0.125f, 0.125f, 1.0f};
    Vec4 ItemColor{0.19f, 0.19f, 0.19f, 1.0f};
    Vec4 SelectedColor{0.12f, 0.53f, 0.9f, 1.0f};
    Vec4 TextColor{1.0f};

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    /// Clamped to the options; listeners hear of a change only (and only when `notify`).
    void SetValue(int value, bool notify = true);

    /// The label that shows the chosen option (may be null).
    void SetCaption(TextLabel* caption);

    bool IsOpen() const { return _list.Get() != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEvent& e) override;
    void OnWake() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    friend class DropdownItem;
    friend class DropdownBlocker;
    void UpdateCaption();

    std::vector<std::string> _options;
    int _value = 0;
    // The list and its blocker live under the canvas, not under the dropdown, so they may be
    // destroyed with it (or on their own) first.
    Engine::ComponentRef<TextLabel> _caption;
    Engine::ObjectRef _list;
    Engine::ObjectRef _blocker;
    std::vector<Engine::ComponentRef<class DropdownItem>> _items;
    Engine::ComponentRef<class DropdownBlocker> _blockerHandler;
};

/// One option of an open dropdown list.
class DropdownItem : public Selectable {
public:
    Engine::ComponentRef<Dropdown> Owner;
    int Index = 0;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDestroyed() override;
};

/// The full-screen catcher behind an open list: a click on it closes the list.
class DropdownBlocker : public Engine::Component, public IPointerHandler {
public:
    Engine::ComponentRef<Dropdown> Owner;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDestroyed() override;
};

}  // namespace Torvik::UI
