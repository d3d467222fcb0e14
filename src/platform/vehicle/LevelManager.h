#pragma once
// One per level: times the drive, counts the obstacle touches and records the result.
//
// The keys are the ones the game installs (KitKeys); with none installed nothing is recorded.
// Passing (PassLevel, called by the level's LevelFinish trigger or a scene binding), with
// id = the saved "LevelID" (default 0):
//   "Completed"+id = 1; "Star"+id = the better of the stored and this run's stars;
//   "Minutes"+id / "Seconds"+id = the elapsed time split in whole minutes and the seconds
//   left over, kept only when faster than the stored time (or none is stored);
//   "TotalPassed" += 1; "PassedLevels" = how many of the levels 0..LevelCount-1 (and at least
//   up to this one) are completed;
//   "Coins" += reward; "LevelXP" += experience.
// Stars: 3 with no touch and at least half the time left, 2 with at most one touch and at
// least a quarter left, otherwise 1 (with no time limit only the touches count).
// Failing (the time limit runs out, or the MaxTouches-th touch): "TotalFailed" += 1; the touch
// label gets the touch count as a whole number, then the failed window is switched on; the
// car is halted (engine off, brakes held). A level is passed or failed once; later calls do
// nothing, and a pass that comes when the time limit has already run out is a failure.
// Under --log-events each result prints a "level" event.
//
// Content: "timeLimit": s (0 = none)  "reward": coins (100)  "experience": xp (10)
//          "maxTouches": 3  "levelCount": levels in the game (0: count up to this level)
//          "failedWindow": "/Canvas/Failed"  "touchLabel": "/Canvas/Failed/Touches#TextLabel"
//          "car": "path#VehicleController" (absent: VehicleController::FirstActive() when needed)

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Vehicle {

class VehicleController;

enum class LevelResult { Running, Passed, Failed };

class LevelManager : public Engine::Component {
public:
    void PassLevel();
    void FailLevel();
    /// One more touch of an obstacle; the MaxTouches-th fails the level.
    void AddTouch();

    LevelResult Result() const { return _result; }
    /// Game seconds since the level started (frozen once it ends).
    float ElapsedTime() const;
    float RemainingTime() const;
    int Touches() const { return _touches; }
    int Stars() const { return _stars; }
    float TimeLimit() const { return _timeLimit; }
    void SetTimeLimit(float seconds) { _timeLimit = seconds; }
    int MaxTouches() const { return _maxTouches; }
    int Reward() const { return _reward; }
    void SetReward(int coins) { _reward = coins; }
    void SetExperience(int xp) { _experience = xp; }
    void SetFailedWindow(Engine::SceneObject* window) { _failedWindow = window; }
    void SetTouchLabel(UI::TextLabel* label);
    /// The stars a run earns under the rule above.
    int StarsFor(float elapsed, int touches) const;

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Emit(const char* result) const;
    /// Writes a passed level's results under the installed keys.
    void Record(int id, float elapsed) const;
    VehicleController* Car() const;

    float _timeLimit = 0.0f;
    int _reward = 100;
    int _experience = 10;
    int _maxTouches = 3;
    int _levelCount = 0;
    Engine::ObjectRef _failedWindow;
    Engine::ComponentRef<UI::TextLabel> _touchLabel;
    Engine::ComponentRef<VehicleController> _car;
    bool _carSet = false;

    double _startTime = 0.0;
    double _endTime = 0.0;
    bool _started = false;
    int _touches = 0;
    int _stars = 0;
    LevelResult _result = LevelResult::Running;
};

/// The finish area's trigger: passes the level when the car enters it (any collider of a body
/// that carries a VehicleController). Content: "levelManager": "path#LevelManager" (absent: the first in the scene).
class LevelFinish : public Engine::Component {
public:
    void OnTriggerEntered(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::ComponentRef<LevelManager> _manager;
};

}  // namespace Torvik::Vehicle
