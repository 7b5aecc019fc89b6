/*
 * Builds one TV screen with its collider, mask and warning sprite, puts a game under it, and then
 * drives that game through the test world. The first rig of a scene also registers the shared
 * content, sets the sorting layers and makes the camera and fake run controller; later rigs borrow
 * these. Placing a game stores it with its sound recorder, and the tutorial, tap and text helpers
 * work on that stored game. Before a game is placed, Tap does nothing and MainText gives "?".
 * Local points pass through the screen's transform to become world points, and from there through
 * the camera to become pixels.
 */
#include "testing/run/screen_rig.h"

#include <algorithm>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/routine/running_host.h"
#include "engine/ui/text.h"

namespace qv {

namespace {
constexpr int kLifeWarningOrder = 800;  // as the play scene: over the game, under its doors
}

ScreenRig::ScreenRig(TestWorld& tw, int screenIndex) : tw_(tw), index_(screenIndex) {
  RegisterGameSharedContent();
  // These names must match the "TV<n>" that BuildScreen derives from the index, since the mask,
  // the warning and DrawnOn all refer to layers by name.
  SortingLayers::SetLayers({"Default", "TV1", "TV2", "TV3", "TV4"});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = Camera::kMainCameraTag;
  cam->transform().localPosition = {0.f, 0.f, -10.f};
  camera_ = cam->AddComponent<Camera>();
  camera_->orthographicSize = kPlayCameraSize;

  gl_ = FakeRunController::Create();
  BuildScreen();
}

// Leaves out the scene-wide setup on purpose: running it again would add a second main camera and
// a second "GL". Settings made through either rig's gl() or camera() therefore hold for both.
ScreenRig::ScreenRig(ScreenRig& first, int screenIndex)
    : tw_(first.tw_), index_(screenIndex), gl_(first.gl_), camera_(first.camera_) {
  BuildScreen();
}

void ScreenRig::BuildScreen() {
  const std::string name = "TV" + std::to_string(index_ + 1);
  GameObject* tv = GameObject::Create(name);
  tv->tag = "TV";
  // The index is not checked here, so the caller must keep it within 0..3.
  const Vector2 centre = kScreenCentres[index_];
  tv->transform().localPosition = {centre.x, centre.y, 0.f};
  tv->transform().localScale = {kScreenScale, kScreenScale, 1.f};
  // A trigger: taps find the screen by a point query, and a solid box would push the games' own
  // bodies out of the screen.
  auto* screenBox = tv->AddComponent<BoxCollider2D>();
  screenBox->size = {kScreenWidth, kScreenHeight};
  screenBox->isTrigger = true;
  const Sprite* card = Resources::Load<Sprite>("Sprites/Screen/Mask");
  auto* mask = tv->AddComponent<SpriteMask>();
  mask->sprite = card;
  // Front and back name the same layer, which ties the mask to this screen's sprites and leaves
  // the other screens alone.
  mask->frontSortingLayerName = mask->backSortingLayerName = name;
  GameObject* warning = GameObject::Create("LifeWarning", tv);
  auto* warn = warning->AddComponent<SpriteRenderer>();
  warn->sprite = card;
  // Starts fully transparent, so the warning is present but unseen until something colours it.
  warn->color = Color::clear();
  warn->sortingLayerName = name;
  warn->sortingOrder = kLifeWarningOrder;
  screen_ = tv;
}

SpriteRenderer* ScreenRig::lifeWarning() const {
  Transform* t = screen().transform().Find("LifeWarning");
  return t ? t->gameObject().GetComponent<SpriteRenderer>() : nullptr;
}

Game* ScreenRig::Place(std::string_view title) {
  return PlaceTemplate("Prefabs/Games/" + std::string(title), title);
}

// If the template can't be built, the rig keeps the game and recorder of an earlier placement. If
// it is built but holds no Game, the stored game becomes null while the recorder is still attached
// to the new object.
Game* ScreenRig::PlaceTemplate(std::string_view templatePath, std::string_view name) {
  GameObject* made = Instantiate(templatePath, &screen().transform());
  if (!made) return nullptr;
  made->name = std::string(name);
  // The flag lets the search find a Game on an inactive object too.
  Game* g = made->GetComponentInChildren<Game>(true);
  // The index is zero-based here although the layer names count from one: index 1 gives "TV2".
  if (g) g->SetMaskLayerStr(index_);
  game_ = g;
  sounds_ = SoundRecorder::Attach(*made);
  return g;
}

std::string ScreenRig::MainText() const {
  const Game* g = game();
  const Text* t = g ? g->transform().FindComponent<Text>("Canvas/MainText/Text") : nullptr;
  return t ? t->text : "?";
}

::testing::AssertionResult DrawnOn(const GameObject& object, std::string_view layer) {
  for (const SpriteRenderer* s : object.GetComponentsInChildren<SpriteRenderer>(true))
    if (s->sortingLayerName != layer)
      return ::testing::AssertionFailure() << "\"" << s->gameObject().name << "\" is drawn on \"" << s->sortingLayerName
                                           << "\", not \"" << layer << "\"";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WarnsAtTheLastLifeUntilOneIsWon(Game& game) {
  // Expects a fresh game whose second loss leaves its last life. The warning and the life count
  // are read before ExtraLife, because that call changes both.
  game.LostLife();
  game.LostLife();
  const bool warned = static_cast<bool>(game.flashLifeWarningCR);
  const int lives = game.GetLives();
  game.ExtraLife();
  const bool stopped = !game.flashLifeWarningCR;
  if (warned && stopped) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  if (!warned) failure << "no warning at " << lives << " lives";
  // The separator goes in only when the first complaint is already there, so both failures read as
  // one message.
  if (!stopped) failure << (warned ? "" : "; ") << "the warning goes on with a life won back";
  return failure;
}

bool ScreenRig::SkipTutorial(float maxSeconds) {
  // The cast drops a part frame: 1 second at a step of 0.3 gives 3 frames.
  const int frames = static_cast<int>(maxSeconds / tw_.frameStep());
  return tw_.StepUntil(
      [this] {
        Game* g = game();
        // The state alone is not enough: the overlay must also be missing or inactive, or it could
        // still cover the game.
        if (!g || g->GameState() != "Start") return false;
        Transform* overlay = g->transform().Find("Tutorial");
        return !overlay || !overlay->gameObject().activeSelf();
      },
      frames);
}

Vector2 ScreenRig::WorldPoint(Vector2 local) const {
  const Vector3 w = screen().transform().TransformPoint({local.x, local.y, 0.f});
  return {w.x, w.y};
}

// Follows the camera as it stands now, so the same local point gives another pixel after
// DrawThisScreen has moved it.
Vector2 ScreenRig::PixelOf(Vector2 local) const {
  const Vector2 w = WorldPoint(local);
  const Vector3 p = camera().WorldToScreenPoint({w.x, w.y, 0.f});
  return {p.x, p.y};
}

void ScreenRig::Tap(Vector2 local) {
  if (Game* g = game()) {
    // The scope has a name so that it lasts through Click; an unnamed temporary would end before
    // the call.
    const RunningHost::Scope onItsBehalf(g->id().Key());  // as the run hands a tap on
    g->Click(WorldPoint(local));
  }
}

void ScreenRig::DrawThisScreen(int width, int height) {
  // The backend belongs to the global render system and the camera is shared, so this changes the
  // view for every rig of the scene and is not undone here.
  RenderSystem::Get().SetBackend(MakeSoftwareBackend(width, height));
  const Vector2 centre = kScreenCentres[index_];
  camera().transform().localPosition = {centre.x, centre.y, -10.f};
  // The view's height is the screen's unless the picture is wider than 4:3; then its width is.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float screenAspect = kScreenWidth / kScreenHeight;
  camera().orthographicSize = kScreenWorldHeight * 0.5f * std::max(1.f, aspect / screenAspect);
}

std::string ScreenRig::WritePicture(const std::string& path) {
  // This text is what the caller gets if the single step below brings no callback; otherwise the
  // callback replaces it, with an empty string on success.
  std::string error = "the frame was not drawn";
  RenderSystem::Get().RequestScreenshot(path, [&](const std::string&, const std::string& e) { error = e; });
  tw_.StepFrames(1);
  return error;
}

}  // namespace qv
