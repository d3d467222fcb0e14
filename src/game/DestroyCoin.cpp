/*
 * Runs a coin from its saved flag to its pay-out. OnStart removes a coin already collected;
 * otherwise the first tagged collider leads to PickUp, which saves flag, total and balance
 * together and then announces the money. CoinStatus guards both paths, because a destroyed coin
 * still exists until the frame ends.
 */
#include "game/DestroyCoin.h"

#include "core/CurrencyEvents.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/store/SavedState.h"
#include "platform/store/WriteBatch.h"

#include <algorithm>

namespace Torvik::Game {

using Store::SavedState;

void DestroyCoin::OnStart() {
    CoinAnim = Engine::SceneObject::Find(CoinIconName);
    const std::string key = SavedKeys::Indexed(Num, MoneyIndex);
    // The Num key wins whenever it exists, even holding 0; the DNumPrefix key is read only when it
    // is absent.
    const int flag = SavedState::HasKey(key) ? SavedState::GetInt(key, 0)
                                             : SavedState::GetInt(SavedKeys::Indexed(SavedKeys::DNumPrefix, MoneyIndex), 0);
    if (flag == 1) {
        CoinStatus = 1;
        Engine::SceneObject::Destroy(&Object());
    }
}

void DestroyCoin::Spin() { GetTransform().Rotate({0.0f, SpinStep, 0.0f}); }

void DestroyCoin::OnTriggerEntered(Physics::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    // The car has several colliders tagged "Player", and the coin lingers until the end of the
    // frame: only the first of them picks it up.
    if (CoinStatus == 1) return;
    PickUp();
}

void DestroyCoin::PickUp() {
    Engine::SceneObject::Destroy(&Object());
    if (auto* icon = CoinAnim.Get()) {
        anim = icon->GetComponent<Engine::Animator>();
        if (auto* a = anim.Get()) a->Play(CoinAnimationClip);
    }
    CoinStatus = 1;
    CoinCount = Engine::SaturatingAdd(SavedState::GetInt(SavedKeys::AllCoinCountKey, 0), 1);
    const int balance = SavedState::GetInt(SavedKeys::CoinsKey, 0);
    // The sum stops at the integer limit, so the amount really paid may be less than _dollars.
    const int paid = Engine::SaturatingAdd(balance, _dollars);
    Store::WriteBatch pickup;
    pickup.SetInt(SavedKeys::Indexed(Num, MoneyIndex), 1).SetInt(SavedKeys::AllCoinCountKey, CoinCount);
    if (paid != balance) pickup.SetInt(SavedKeys::CoinsKey, paid);
    SavedState::Apply(pickup);
    // Sent after the write, so listeners that read the saved balance get the new one. A balance of
    // 120 and a 10 dollar coin send 10, then 130; a coin worth 0 sends nothing.
    if (paid != balance) {
        Menu::CurrencyEvents::SendDollarsAdded(paid - balance);
        Menu::CurrencyEvents::SendDollarsChanged(paid);
    }
}

void DestroyCoin::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    MoneyIndex = f.value("MoneyIndex", MoneyIndex);
    // A negative value becomes 0, so a pick-up cannot take money away.
    _dollars = std::max(0, f.value("_dollars", _dollars));
}

}  // namespace Torvik::Game
