#include "core/buttons/gps_script.h"

#include "core/buttons/game_button.h"
#include "services/services.h"

namespace qv {

GPSScript::GPSScript() {
  // A control of the scene reaches these by name, as a scene file binds a press to a method.
  ExposeMethod("SignIn", [this] { SignIn(); });
  ExposeMethod("ShowLeaderboard", [this] { ShowLeaderboard(); });
}

void GPSScript::SignIn() {
  if (Services::Games().IsAuthenticated()) {
    MenuSignOut();
  } else {
    StartMenuSignIn(*this);
  }
}

void GPSScript::ShowLeaderboard() {
  if (Services::Games().IsAuthenticated()) Services::Games().ShowLeaderboardUI();
}

}  // namespace qv
