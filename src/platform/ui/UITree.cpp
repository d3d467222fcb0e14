/*
 * Flattens a scene's canvases into one list in draw order and answers pointer questions from it.
 * CollectElements runs one Walk per canvas, which hands the parent's rect, opacity and pointer
 * blocking down the tree, and HitTest reads the result from its end. ObjectUnderPointer and
 * IsPointerOverUI build a new list on each call. The elements hold raw pointers, so a list must
 * not outlive the objects it names.
 */
#include "platform/ui/UITree.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIGroup.h"

#include <algorithm>

namespace Torvik::UI {

namespace {

struct Walk {
    std::vector<UIElement>& Out;
    Canvas& Root;
    float Scale;

    void Visit(Engine::SceneObject& o, const Rect& parentUnits, float alpha, bool blocks) {
        if (!o.ActiveInHierarchy()) return;
        Rect units = parentUnits;
        // The canvas's own object takes the canvas area even if it also carries a UIRect; an
        // object with no enabled UIRect passes its parent's rect on unchanged.
        if (&o == &Root.Object()) units = Root.Area();
        else if (auto* r = o.GetComponent<UIRect>(); r && r->Enabled()) units = r->LayoutIn(parentUnits);
        if (auto* g = o.GetComponent<UIGroup>(); g && g->Enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Blocking can only be turned off
            // on the way down, so an inner group cannot win the pointer back.
            alpha *= g->Alpha;
            blocks = blocks && g->BlocksPointer;
        }
        UIElement e;
        e.Object = &o;
        for (auto* gr : o.GetComponents<Graphic>())
            if (gr->Enabled()) {
                e.Visual = gr;
                break;
            }
        e.Owner = &Root;
        e.Pixels = Root.CanvasToScreen(units);
        e.Scale = Scale;
        e.Alpha = alpha;
        e.BlocksPointer = blocks;
        Out.push_back(e);
        for (auto* child : o.Children()) {
            // CollectElements starts a separate Walk for each canvas it gets, so going down here
            // would list that canvas's objects twice.
            if (child->GetComponent<Canvas>()) continue;  // a canvas of its own
            Visit(*child, units, alpha, blocks);
        }
    }
};

}  // namespace

std::vector<UIElement> CollectElements(const Engine::Scene& scene) {
    std::vector<Canvas*> canvases = Canvas::ActiveIn(scene);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    std::vector<UIElement> out;
    for (Canvas* c : canvases) {
        Walk walk{out, *c, c->Scale()};
        walk.Visit(c->Object(), c->Area(), 1.0f, true);
    }
    return out;
}

// The result points into `elements` and dies with it. Alpha is not tested, so a fully transparent
// graphic still catches the pointer.
const UIElement* HitTest(const std::vector<UIElement>& elements, Engine::Vec2 p) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& e = *it;
        if (!e.Visual || !e.Visual->RaycastTarget || !e.BlocksPointer) continue;
        if (e.Pixels.Contains(p)) return &e;
    }
    return nullptr;
}

Engine::SceneObject* PointerHandlerObject(Engine::SceneObject* hit) {
    for (Engine::SceneObject* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components())
            if (c->Enabled() && dynamic_cast<IPointerHandler*>(c.get())) return o;
        // The canvas's own components have been tried by now, so a handler on the canvas counts
        // but one above it does not.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Engine::SceneObject* ObjectUnderPointer(Engine::Vec2 pixels) {
    Engine::Scene* scene = Engine::SceneManager::Active();
    if (!scene) return nullptr;
    auto elements = CollectElements(*scene);
    const UIElement* hit = HitTest(elements, pixels);
    return hit ? hit->Object : nullptr;
}

bool IsPointerOverUI(int pointerId) {
    Input::InputDevices* input = Input::Input::Devices();
    if (!input) return false;
    if (pointerId < 0) return ObjectUnderPointer(input->MousePosition()) != nullptr;
    const Input::Touch* t = input->FindTouch(pointerId);
    return t && ObjectUnderPointer(t->Position) != nullptr;
}

}  // namespace Torvik::UI
