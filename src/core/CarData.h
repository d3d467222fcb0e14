#pragma once
// One entry of the car catalogue: the car's template and its price in dollars.

namespace Torvik::Engine {
class Template;
}

namespace Torvik::Menu {

struct CarData {
    const Torvik::Engine::Template* Prefab = nullptr;
    int Price = 0;
};

}  // namespace Torvik::Menu
