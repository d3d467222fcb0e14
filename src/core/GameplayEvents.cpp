/*
 * Forwards adds, removes and sends to one static Event; with no handler its list is null and
 * sending returns at once.
 */
#include "core/GameplayEvents.h"

namespace Torvik::Game {

constinit Event<> GameplayEvents::s_onDeathZoneEnter;

void GameplayEvents::AddOnDeathZoneEnter(Handler<> handler) { s_onDeathZoneEnter.Add(handler); }
void GameplayEvents::RemoveOnDeathZoneEnter(Handler<> handler) { s_onDeathZoneEnter.Remove(handler); }
void GameplayEvents::SendDeathZoneEnter() { s_onDeathZoneEnter.Send(); }

}  // namespace Torvik::Game
