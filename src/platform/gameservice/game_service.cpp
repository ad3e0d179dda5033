/*
 * Holds the process-wide service pointer, null until SetCurrent stores one; it owns nothing.
 */
#include "platform/gameservice/game_service.h"

namespace velkora {

namespace {
GameService* current = nullptr;
}  // namespace

GameService* GameService::Current() { return current; }

void GameService::SetCurrent(GameService* service) { current = service; }

}  // namespace velkora
