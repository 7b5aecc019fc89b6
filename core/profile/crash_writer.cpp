// Rewrites the profile as fast as it can, for the crash-safety test to kill at random moments.
#include <cstdio>
#include <string>

#include "core/profile/user_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: crash_writer DATA_DIR\n");
    return 2;
  }
  qv::Application::SetDataDir(argv[1]);
  qv::World world;
  qv::UserData* u = qv::GameObject::Create("CheckLogic")->AddComponent<qv::UserData>();
  std::printf("ready\n");
  std::fflush(stdout);
  for (int i = 1;; ++i) {
    u->SaveCoins(i);
    u->GetUnlockedGames()->Add("Pong");  // records of changing length
  }
}
