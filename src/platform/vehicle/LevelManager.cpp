#include "platform/vehicle/LevelManager.h"

#include "platform/engine/EventLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SavedState.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>
#include <string>

namespace Torvik::Vehicle {

using Store::SavedState;

namespace {
std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }
void Increase(const char* key, int by) { SavedState::SetInt(key, SavedState::GetInt(key, 0) + by); }
}  // namespace

void LevelManager::OnStart() {
    _startTime = Engine::Time::GameTime();
    _started = true;
}

float LevelManager::ElapsedTime() const {
    if (!_started) return 0.0f;
    double end = _result == LevelResult::Running ? Engine::Time::GameTime() : _endTime;
    return static_cast<float>(end - _startTime);
}

float LevelManager::RemainingTime() const {
    return _timeLimit > 0.0f ? std::max(0.0f, _timeLimit - ElapsedTime()) : 0.0f;
}

void LevelManager::OnUpdate() {
    if (_result == LevelResult::Running && _timeLimit > 0.0f && ElapsedTime() >= _timeLimit) FailLevel();
}

int LevelManager::StarsFor(float elapsed, int touches) const {
    float left = _timeLimit > 0.0f ? (_timeLimit - elapsed) / _timeLimit : 1.0f;
    if (touches == 0 && left >= 0.5f) return 3;
    if (touches <= 1 && left >= 0.25f) return 2;
    return 1;
}

VehicleController* LevelManager::Car() const {
    return _carSet ? _car : VehicleController::FirstActive();
}

void LevelManager::Emit(const char* result) const {
    nlohmann::ordered_json fields;
    fields["level"] = SavedState::GetInt(LevelIdKey, 0) + 1;
    fields["result"] = result;
    // Rounded in double: a float rounded to milliseconds still prints its binary tail.
    fields["time"] = std::round(static_cast<double>(ElapsedTime()) * 1000.0) / 1000.0;
    fields["touches"] = _touches;
    fields["stars"] = _stars;
    Engine::EventLog::Emit("level", fields);
}

void LevelManager::PassLevel() {
    if (_result != LevelResult::Running) return;
    if (!_started) OnStart();
    _endTime = Engine::Time::GameTime();
    _result = LevelResult::Passed;
    const int id = SavedState::GetInt(LevelIdKey, 0);
    const float elapsed = ElapsedTime();
    _stars = StarsFor(elapsed, _touches);

    SavedState::SetInt(Key("Completed", id), 1);
    if (_stars > SavedState::GetInt(Key("Star", id), 0)) SavedState::SetInt(Key("Star", id), _stars);

    std::string minutesKey = Key("Minutes", id), secondsKey = Key("Seconds", id);
    bool hasBest = SavedState::HasKey(minutesKey) || SavedState::HasKey(secondsKey);
    float best = SavedState::GetFloat(minutesKey) * 60.0f + SavedState::GetFloat(secondsKey);
    if (!hasBest || elapsed < best) {
        float minutes = std::floor(elapsed / 60.0f);
        SavedState::SetFloat(minutesKey, minutes);
        SavedState::SetFloat(secondsKey, elapsed - minutes * 60.0f);
    }

    Increase("TotalPassed", 1);
    int passed = 0;
    for (int i = 0; i < std::max(_levelCount, id + 1); ++i) passed += SavedState::HasKey(Key("Completed", i)) ? 1 : 0;
    SavedState::SetInt("PassedLevels", passed);
    Increase("Coins", _reward);
    Increase("LevelXP", _experience);
    Engine::Log::Info("Level {} passed in {:.2f} s with {} touches: {} stars.", id + 1, elapsed, _touches, _stars);
    Emit("passed");
}

void LevelManager::FailLevel() {
    if (_result != LevelResult::Running) return;
    if (!_started) OnStart();
    _endTime = Engine::Time::GameTime();
    _result = LevelResult::Failed;
    _stars = 0;
    Increase("TotalFailed", 1);
    // The failed window reads the label when it starts, so fill it before switching the window on.
    if (_touchLabel) _touchLabel->SetText(std::to_string(_touches));
    if (_failedWindow) _failedWindow->SetActive(true);
    if (auto* car = Car()) car->Halt();
    Engine::Log::Info("Level {} failed after {:.2f} s with {} touches.", SavedState::GetInt(LevelIdKey, 0) + 1,
                      ElapsedTime(), _touches);
    Emit("failed");
}

void LevelManager::AddTouch() {
    if (_result != LevelResult::Running) return;
    ++_touches;
    if (_touches >= _maxTouches) FailLevel();
}

void LevelManager::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    _timeLimit = f.value("timeLimit", _timeLimit);
    _reward = f.value("reward", _reward);
    _experience = f.value("experience", _experience);
    _maxTouches = std::max(1, f.value("maxTouches", _maxTouches));
    _levelCount = f.value("levelCount", _levelCount);
    if (f.contains("failedWindow"))
        context.ResolveObject(f["failedWindow"], [this](Engine::SceneObject* o) { _failedWindow = o; });
    if (f.contains("touchLabel")) context.ResolveComponent(f["touchLabel"], _touchLabel);
    if (f.contains("car")) {
        _carSet = true;
        context.ResolveComponent(f["car"], _car);
    }
}

// ---------------------------------------------------------------- LevelFinish

void LevelFinish::OnTriggerEntered(Engine::Collider& other) {
    Physics::Rigidbody* body = other.AttachedRigidbody();
    bool isCar = other.Object().GetComponent<VehicleController>() ||
                 (body && body->Object().GetComponent<VehicleController>());
    if (!isCar) return;
    LevelManager* manager = _manager;
    if (!manager)
        if (auto* scene = Engine::SceneManager::Active()) manager = scene->FindFirst<LevelManager>();
    if (manager) manager->PassLevel();
}

void LevelFinish::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("levelManager")) context.ResolveComponent(f["levelManager"], _manager);
}

}  // namespace Torvik::Vehicle
