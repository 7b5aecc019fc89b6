/*
 * Writes the run's score and coins into labels under "OverCanvas" and restarts or leaves a
 * finished run. The score and the restart go through the GL component on the same object.
 */
#include "core/scenes/game_over_placeholder.h"

#include <string>

#include "core/run/gl.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

// A missing canvas, child or Text makes this a silent no-op, so callers need no checks.
void SetLabel(std::string_view path, const std::string& value) {
  GameObject* over = GameObject::Find("OverCanvas");
  if (!over) return;
  if (Transform* t = over->transform().Find(path))
    if (Text* text = t->gameObject().GetComponent<Text>()) text->text = value;
}

}  // namespace

GameOverPlaceholder::GameOverPlaceholder() {
  ExposeMethod("ResetGameOver", [this] { ResetGameOver(); });
  ExposeMethod("CoinAmount", [this](const EventArgs& args) { CoinAmount(args.intParameter); });
}

void GameOverPlaceholder::ResetGameOver() {
  // Without a GL component the label shows a score of 0.
  const GL* gl = GetComponent<GL>();
  SetLabel("GameOver/Score", "Score " + std::to_string(gl ? gl->GetScore() : 0));
}

void GameOverPlaceholder::CoinAmount(int coins) { SetLabel("GameOver/Coins", "Coins " + std::to_string(coins)); }

void GameOverPlaceholder::PlayAgain() {
  GL* gl = GetComponent<GL>();
  // A run that has not ended is left alone, and its overlay is not touched.
  if (!gl || !gl->IsGameOver()) return;
  if (GameObject* over = GameObject::Find("OverCanvas"))
    if (Transform* t = over->transform().Find("GameOver")) t->gameObject().SetActive(false);
  gl->ResetGame();
}

void GameOverPlaceholder::BackToMenu() {
  if (SceneManager::HasScene(kMenuScene)) {
    SceneManager::LoadScene(kMenuScene);
  } else {
    Debug::LogWarning("The main menu is not in this build");
  }
}

}  // namespace qv
