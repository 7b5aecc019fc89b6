#include "frontend/scenes/main_menu_scene.h"

#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "frontend/scenes/menu_art.h"

namespace qv {

namespace {
constexpr const char* kPlayScene = "Play";
const Color kBackground = Color::FromBytes(46, 58, 89);
}  // namespace

void RegisterMainMenuScene() {
  RegisterMenuArt();
  SceneManager::RegisterScene(kMainMenuSceneName, [] {
    Time::timeScale = 1.f;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
    Canvas* canvas = CreateOverlayCanvas("Canvas");
    GameObject* c = &canvas->gameObject();
    for (int i = 0; i < 4; ++i) {
      CreateImage("TV", c, UiRect::Centered({-180.f + 120.f * static_cast<float>(i), 200.f}, {96, 80}),
                  Resources::Load<Sprite>(kTvBadgeSprite))
          ->raycastTarget = false;
    }
    CreateText("Title", c, UiRect::Centered({0, 80}, {900, 120}), "QUADVISION", 96, Color::white(),
               TextAnchor::MiddleCenter, FontStyle::Bold);
    Button* play = CreateButton("PlayButton", c, UiRect::Centered({0, -110}, {320, 110}),
                                Resources::Load<Sprite>(kButtonSprite), Color::FromBytes(84, 186, 110), "Play", 48);
    play->GetComponent<Image>()->type = ImageType::Sliced;
    play->onClick.AddListener([] {
      if (SceneManager::HasScene(kPlayScene)) {
        SceneManager::LoadSceneAsync(kPlayScene);
      } else {
        Debug::LogWarning("The play scene is not in this build yet");
      }
    });
    GameObject* ml = GameObject::Create("ML");
    ml->AddComponent<UserData>();
  });
}

}  // namespace qv
