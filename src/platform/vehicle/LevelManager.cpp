/*
 * Runs a level as a small state machine: Running turns once into Passed or Failed, and checks on
 * that state make later calls do nothing. The update fails the level on time, AddTouch fails it on
 * the touch count, and the finish trigger asks for a pass. Both endings fix the end time and the
 * result first, then derive the stars, saved totals and log event from those settled values.
 * Progress is stored under the installed keys, a pass as one batch.
 */
#include "platform/vehicle/LevelManager.h"

#include "platform/engine/EventLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SavedState.h"
#include "platform/store/WriteBatch.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/KitKeys.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Torvik::Vehicle {

using Store::SavedState;

namespace {
std::string Key(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }
// Counters stop at the ends of int instead of wrapping round to the other end.
int Raised(std::string_view key, int by) { return Engine::SaturatingAdd(SavedState::GetInt(key, 0), by); }
const KitKeys& Keys() { return KitKeys::Current(); }
// The level being played; 0 (the first) while no keys are installed.
int LevelId() { return KitKeys::Ready("LevelManager") ? SavedState::GetInt(Keys().LevelId, 0) : 0; }
}  // namespace

void LevelManager::OnStart() {
    _startTime = Engine::Time::GameTime();
    _started = true;
}

float LevelManager::ElapsedTime() const {
    if (!_started) return 0.0f;
    // After the result is set the clock reads the stored end, so _endTime has to be written before
    // _result leaves Running.
    double end = _result == LevelResult::Running ? Engine::Time::GameTime() : _endTime;
    // Subtracted in double and narrowed afterwards, so a long session does not cost the difference
    // its precision.
    return static_cast<float>(end - _startTime);
}

float LevelManager::RemainingTime() const {
    // No limit also reads as 0, the same as a limit that has run out; TimeLimit() tells the two
    // apart.
    return _timeLimit > 0.0f ? std::max(0.0f, _timeLimit - ElapsedTime()) : 0.0f;
}

void LevelManager::OnUpdate() {
    if (_result == LevelResult::Running && _timeLimit > 0.0f && ElapsedTime() >= _timeLimit) FailLevel();
}

int LevelManager::StarsFor(float elapsed, int touches) const {
    // Share of the limit left: 25 s used of 60 leaves about 0.58, which earns 3 stars untouched
    // and 2 after one touch. Two touches give 1 star whatever the time.
    float left = _timeLimit > 0.0f ? (_timeLimit - elapsed) / _timeLimit : 1.0f;
    if (touches == 0 && left >= 0.5f) return 3;
    if (touches <= 1 && left >= 0.25f) return 2;
    return 1;
}

void LevelManager::SetTouchLabel(UI::TextLabel* label) { _touchLabel = label; }

VehicleController* LevelManager::Car() const {
    // Once the content names a car, only that reference counts; if it yields null, the active car
    // does not step in.
    return _carSet ? _car.Get() : VehicleController::FirstActive();
}

void LevelManager::Emit(const char* result) const {
    nlohmann::ordered_json fields;
    // Saved levels count from 0, reported ones from 1.
    fields["level"] = Engine::SaturatingAdd(LevelId(), 1);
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
    // Arriving in the frame the clock ran out, before this frame's update noticed: too late.
    if (_timeLimit > 0.0f && ElapsedTime() >= _timeLimit) {
        FailLevel();
        return;
    }
    _endTime = Engine::Time::GameTime();
    // From here FailLevel refuses to run, which is why the check for a late arrival has to come
    // first.
    _result = LevelResult::Passed;
    const int id = LevelId();
    const float elapsed = ElapsedTime();
    _stars = StarsFor(elapsed, _touches);
    if (KitKeys::Ready("LevelManager")) Record(id, elapsed);
    Engine::Log::Info("Level {} passed in {:.2f} s with {} touches: {} stars.", Engine::SaturatingAdd(id, 1), elapsed,
                      _touches, _stars);
    Emit("passed");
}

// Needs _stars already set and keys installed. Writes gather in the batch while reads go to the
// store, so the comparisons below see the state from before this result.
void LevelManager::Record(int id, float elapsed) const {
    const KitKeys& k = Keys();
    // One result is one write: a kill part-way must not leave "Completed" without its totals.
    Store::WriteBatch result;
    result.SetInt(Key(k.CompletedPrefix, id), 1);
    const std::string starKey = Key(k.StarPrefix, id);
    if (_stars > SavedState::GetInt(starKey, 0)) result.SetInt(starKey, _stars);

    std::string minutesKey = Key(k.MinutesPrefix, id), secondsKey = Key(k.SecondsPrefix, id);
    // Either key alone counts as a stored time; the missing part is read as 0.
    bool hasBest = SavedState::HasKey(minutesKey) || SavedState::HasKey(secondsKey);
    float best = SavedState::GetFloat(minutesKey, 0.0f) * 60.0f + SavedState::GetFloat(secondsKey, 0.0f);
    // A stored 1 min 20 s reads back as 80, so a run of 75.5 s beats it and is saved as 1 and
    // 15.5. An equal time changes nothing.
    if (!hasBest || elapsed < best) {
        float minutes = std::floor(elapsed / 60.0f);
        result.SetFloat(minutesKey, minutes);
        result.SetFloat(secondsKey, elapsed - minutes * 60.0f);
    }

    result.SetInt(k.TotalPassed, Raised(k.TotalPassed, 1));
    // Completed levels from index 0 up to this one or the level count, this one included. A stored
    // index far past any level (a damaged "LevelID") is counted without scanning up to it.
    constexpr int MaxScannedLevels = 10000;
    // With no level count, id 2 scans indexes 0 to 2; with a count of 5 it scans 0 to 4.
    const int scanned = std::min(std::max(_levelCount, Engine::SaturatingAdd(id, 1)), MaxScannedLevels);
    // An id outside the scan, such as -1, never equals i in the loop, so it is counted here
    // instead.
    int passed = id < 0 || id >= scanned ? 1 : 0;
    // The level just passed is matched by index because its completed key is still only in the
    // batch. One test per index also keeps a replay from counting twice.
    for (int i = 0; i < scanned; ++i) passed += i == id || SavedState::HasKey(Key(k.CompletedPrefix, i)) ? 1 : 0;
    result.SetInt(k.PassedLevels, passed);
    // Coins and experience are added on every recorded pass, replays included, unlike stars and
    // time, which change only when bettered.
    result.SetInt(k.Coins, Raised(k.Coins, _reward));
    result.SetInt(k.LevelXp, Raised(k.LevelXp, _experience));
    SavedState::Apply(result);
}

void LevelManager::FailLevel() {
    if (_result != LevelResult::Running) return;
    if (!_started) OnStart();
    _endTime = Engine::Time::GameTime();
    _result = LevelResult::Failed;
    _stars = 0;
    // Only the failure total is saved; stored stars, times and coins stay as they were.
    if (KitKeys::Ready("LevelManager")) SavedState::SetInt(Keys().TotalFailed, Raised(Keys().TotalFailed, 1));
    // The failed window reads the label when it starts, so fill it before switching the window on.
    if (auto* label = _touchLabel.Get()) label->SetText(std::to_string(_touches));
    if (auto* window = _failedWindow.Get()) window->SetActive(true);
    if (auto* car = Car()) car->Halt();
    Engine::Log::Info("Level {} failed after {:.2f} s with {} touches.", Engine::SaturatingAdd(LevelId(), 1),
                      ElapsedTime(), _touches);
    Emit("failed");
}

void LevelManager::AddTouch() {
    // Touches after the end are not counted, so the label and the event agree on the number for
    // the run.
    if (_result != LevelResult::Running) return;
    ++_touches;
    if (_touches >= _maxTouches) FailLevel();
}

void LevelManager::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    _timeLimit = f.value("timeLimit", _timeLimit);
    _reward = f.value("reward", _reward);
    _experience = f.value("experience", _experience);
    // Zero or less would act like 1 anyway, as the first touch already reaches it; the clamp makes
    // MaxTouches() report that too.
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

void LevelFinish::OnTriggerEntered(Physics::Collider& other) {
    Physics::Rigidbody* body = other.AttachedRigidbody();
    // The collider may sit on a different object from the controller, so the object of its
    // attached body is tried as well. A collider without a body is judged by its own object alone.
    bool isCar = other.Object().GetComponent<VehicleController>() ||
                 (body && body->Object().GetComponent<VehicleController>());
    if (!isCar) return;
    LevelManager* manager = _manager.Get();
    if (!manager)
        if (auto* scene = Engine::SceneManager::Active()) manager = scene->FindFirst<LevelManager>();
    // A car with several colliders can enter more than once; PassLevel acts only while the level
    // is running.
    if (manager) manager->PassLevel();
}

void LevelFinish::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("levelManager")) context.ResolveComponent(f["levelManager"], _manager);
}

}  // namespace Torvik::Vehicle
