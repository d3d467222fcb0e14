/*
 * Keeps one static event for each kind of scene request and passes add, remove and send calls
 * straight to it, so a sender and a subscriber need no reference to each other.
 */
#include "core/SceneEvents.h"

namespace Torvik {

// Constant initialisation puts these events in a valid state before any dynamic initialiser runs,
// so a static object in another source file can subscribe without depending on the order of
// initialisation.
constinit Event<> SceneEvents::s_onLoadLevels;
constinit Event<> SceneEvents::s_onLoadGarage;
constinit Event<> SceneEvents::s_onLoadCity;
constinit Event<> SceneEvents::s_onAllowSceneActivation;

void SceneEvents::AddOnLoadLevels(Handler<> handler) { s_onLoadLevels.Add(handler); }
void SceneEvents::RemoveOnLoadLevels(Handler<> handler) { s_onLoadLevels.Remove(handler); }
void SceneEvents::SendLoadLevels() { s_onLoadLevels.Send(); }

void SceneEvents::AddOnLoadGarage(Handler<> handler) { s_onLoadGarage.Add(handler); }
void SceneEvents::RemoveOnLoadGarage(Handler<> handler) { s_onLoadGarage.Remove(handler); }
void SceneEvents::SendLoadGarage() { s_onLoadGarage.Send(); }

void SceneEvents::AddOnLoadCity(Handler<> handler) { s_onLoadCity.Add(handler); }
void SceneEvents::RemoveOnLoadCity(Handler<> handler) { s_onLoadCity.Remove(handler); }
void SceneEvents::SendLoadCity() { s_onLoadCity.Send(); }

void SceneEvents::AddOnAllowSceneActivation(Handler<> handler) { s_onAllowSceneActivation.Add(handler); }
void SceneEvents::RemoveOnAllowSceneActivation(Handler<> handler) { s_onAllowSceneActivation.Remove(handler); }
void SceneEvents::SendAllowSceneActivation() { s_onAllowSceneActivation.Send(); }

}  // namespace Torvik
