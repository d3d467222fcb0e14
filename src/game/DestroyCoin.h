#pragma once
// One numbered coin of the free city. It spins in place; a collider tagged "Player" entering
// its trigger picks it up: the coin goes, the counter's coin icon plays "CoinAnimation", the
// coin's flag "Num" + MoneyIndex and the collected total "AllCoinCount" are saved, and the
// coin's dollars are paid into "Coins" (the three in one write, so a kill keeps all or none).
// A coin whose flag holds 1 when it starts is destroyed at once: collected coins stay gone.
//
// Content: {"type": "DestroyCoin", "MoneyIndex": 7, "_dollars": 10}

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <string>
#include <string_view>

namespace Torvik::Engine {
class Animator;
}

namespace Torvik::Game {

class DestroyCoin : public Engine::Component {
public:
    static constexpr std::string_view Num = SavedKeys::NumPrefix;
    /// Name of the counter's coin icon, found when the coin starts.
    static constexpr std::string_view CoinIconName = "CoinIconAnim";
    /// The icon's clip played on each pick-up.
    static constexpr std::string_view CoinAnimationClip = "CoinAnimation";
    /// Degrees turned about the coin's own up axis each frame.
    static constexpr float SpinStep = 5.0f;

    /// 1 once this coin has been picked up.
    int CoinStatus = 0;
    /// The coin's number, unique among the city's coins.
    int MoneyIndex = 0;
    /// The counter's coin icon; null when the scene has none.
    Engine::ObjectRef CoinAnim;

    /// The per-frame spin.
    void Spin();
    /// Dollars this coin pays into the wallet when picked up.
    int Dollars() const { return _dollars; }

    void OnStart() override;
    void OnUpdate() override { Spin(); }
    void OnTriggerEntered(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void PickUp();

    int CoinCount = 0;
    Engine::ComponentRef<Engine::Animator> anim;
    int _dollars = 0;
};

}  // namespace Torvik::Game
