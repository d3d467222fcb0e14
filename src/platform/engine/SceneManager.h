#pragma once
// Scenes are registered by name with a builder and loaded at once or in the background.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Torvik::Engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

/// A scene being loaded in the background. While activation is held back its
/// progress stops at 0.9; once allowed, the scene replaces the active one at the end of that frame.
class SceneLoad {
public:
    explicit SceneLoad(std::string name);
    ~SceneLoad();
    const std::string& SceneName() const { return _name; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool ActivationAllowed() const { return _allowActivation; }
    void SetActivationAllowed(bool allowed) { _allowActivation = allowed; }

private:
    std::string _name;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    bool _discarded = false;
    std::unique_ptr<Scene> _built;

public:
    // engine side
    void SetProgress(float p) { _progress = p; }
    void MarkDone() { _done = true; }
    bool Discarded() const { return _discarded; }
    void Discard() { _discarded = true; }
    std::unique_ptr<Scene>& Built() { return _built; }
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    /// Replaces the active scene at the end of this frame. An unknown name logs an error and changes nothing.
    static void Load(std::string_view name);
    /// Starts a background load; nullptr (and an error in the log) for an unknown name.
    static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name, bool allowActivation = true);
    /// Builds and activates the scene before the next frame (start-up and tests only); false when unknown.
    static bool LoadImmediately(std::string_view name);
    static Scene* Active();
    static std::string ActiveName();
    /// Called after a scene became active (its objects have woken). Returns an id for RemoveActivatedListener.
    static int AddActivatedListener(std::function<void(Scene&)> listener);
    static void RemoveActivatedListener(int id);
};

}  // namespace Torvik::Engine
