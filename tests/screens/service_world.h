#pragma once
// A signed-in local game service on a cloud folder of its own, the platform's service while it lives,
// for the screens the service's buttons open. Comes before the scene, so the start-up signs in to it.

#include "../platform/store/scratch_dir.h"
#include "platform/clock.h"
#include "platform/gameservice/local_game_service.h"

namespace velkora::test {

struct SignedInService {
  SignedInService() {
    service.Authenticate(nullptr);
    service.DeliverCompletions(0.0);
    GameService::SetCurrent(&service);
  }
  ~SignedInService() { GameService::SetCurrent(nullptr); }
  SignedInService(const SignedInService&) = delete;
  SignedInService& operator=(const SignedInService&) = delete;

  ScratchDir folder;
  LocalGameService service{LocalGameServiceOptions{folder.Path(), false, {}, 0.0}, Clock::Shared()};
};

}  // namespace velkora::test
