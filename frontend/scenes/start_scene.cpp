/*
 * Builds the start scene in code: a camera, a canvas with the title and the sign-in question, and
 * an object holding the profile and the start logic. RegisterStartScene hands the scene manager a
 * recipe that runs when the scene is loaded, so registration itself prepares only the art. The
 * question is built on each load, and whether it stays is left to the logic.
 */
#include "frontend/scenes/start_scene.h"

#include "core/profile/user_data.h"
#include "core/start/check_logic.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "core/buttons/game_button.h"
#include "frontend/scenes/menu_art.h"

namespace qv {

namespace {
const Color kBackground = Color::FromBytes(46, 58, 89);
const Color kInk = HtmlColor("#535353");
const Color kYes = Color::FromBytes(84, 186, 110);
const Color kNo = Color::FromBytes(214, 96, 88);

void BuildTitle(GameObject* canvas) {
  // The centres step by 120 from -180 to 180, so the four badges stand evenly about the middle.
  for (int i = 0; i < 4; ++i) {
    Image* tv = CreateImage("TV", canvas, UiRect::Centered({-180.f + 120.f * static_cast<float>(i), 300.f}, {96, 80}),
                            Resources::Load<Sprite>(kTvBadgeSprite));
    // Decoration takes no part in finding what a press hits.
    tv->raycastTarget = false;
  }
  CreateText("Title", canvas, UiRect::Centered({0, 200}, {900, 140}), "QUADVISION", 96, Color::white(),
             TextAnchor::MiddleCenter, FontStyle::Bold);
  CreateText("Subtitle", canvas, UiRect::Centered({0, 140}, {900, 50}), "Four games. One finger.", 32,
             Color::FromBytes(200, 215, 240));
}

void BuildPrompt(GameObject* canvas) {
  // The shade fills the canvas and holds the panel as its child, so removing this one object takes
  // away the whole question.
  GameObject* prompt = CreateUiObject("GooglePrompt", canvas, UiRect::Fill());
  Image* shade = prompt->AddComponent<Image>();
  shade->color = Color(0.f, 0.f, 0.f, 0.35f);  // blocks presses behind the question
  Image* panel = CreateImage("Panel", prompt, UiRect::Centered({0, -130}, {760, 330}), Resources::Load<Sprite>(kPanelSprite));
  panel->type = ImageType::Sliced;
  GameObject* p = &panel->gameObject();
  CreateText("Question", p, UiRect::Centered({0, 70}, {680, 150}),
             "Sign in to Google Play Games services?\nYour high score goes on the leaderboard and your profile "
             "can be kept in the cloud.",
             28, kInk);
  Button* yes = CreateButton("SignIn", p, UiRect::Centered({-150, -85}, {250, 90}), Resources::Load<Sprite>(kButtonSprite),
                             kYes, "Sign in", 34);
  // Sliced, the sprite's border keeps its shape when the button is stretched to 250 by 90.
  yes->GetComponent<Image>()->type = ImageType::Sliced;
  BindPress(*yes, &GameButton::SignInGooglePlay);
  Button* no = CreateButton("NotNow", p, UiRect::Centered({150, -85}, {250, 90}), Resources::Load<Sprite>(kButtonSprite),
                            kNo, "Not now", 34);
  no->GetComponent<Image>()->type = ImageType::Sliced;
  BindPress(*no, &GameButton::SkipToMainMenu);
}
}  // namespace

void RegisterStartScene() {
  // The sprites that the recipe loads by name have to be registered before the scene is loaded.
  RegisterMenuArt();
  SceneManager::RegisterScene(kStartSceneName, [] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
    Canvas* canvas = CreateOverlayCanvas("Canvas");
    BuildTitle(&canvas->gameObject());
    BuildPrompt(&canvas->gameObject());
    // The controller finds the canvas and the profile when it wakes, so they come first.
    GameObject* logic = GameObject::Create(CheckLogic::kObjectName);
    logic->AddComponent<UserData>();
    logic->AddComponent<CheckLogic>();
  });
}

}  // namespace qv
