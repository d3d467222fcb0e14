#pragma once
// Scene requests. The SceneLoader of the current scene serves them; a request sent while none
// is subscribed does nothing.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/Event.h"

namespace Torvik {

class SceneEvents {
public:
    SceneEvents() = delete;

    /// Go to the levels mode.
    static void AddOnLoadLevels(Handler<> handler);
    static void RemoveOnLoadLevels(Handler<> handler);
    static void SendLoadLevels();

    /// Go back to the garage.
    static void AddOnLoadGarage(Handler<> handler);
    static void RemoveOnLoadGarage(Handler<> handler);
    static void SendLoadGarage();

    /// Go to the free mode in the city.
    static void AddOnLoadCity(Handler<> handler);
    static void RemoveOnLoadCity(Handler<> handler);
    static void SendLoadCity();

    /// Let a scene loaded in the background in.
    static void AddOnAllowSceneActivation(Handler<> handler);
    static void RemoveOnAllowSceneActivation(Handler<> handler);
    static void SendAllowSceneActivation();

private:
    static Event<> s_onLoadLevels;
    static Event<> s_onLoadGarage;
    static Event<> s_onLoadCity;
    static Event<> s_onAllowSceneActivation;
};

}  // namespace Torvik
