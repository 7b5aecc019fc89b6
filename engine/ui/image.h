// A picture on a canvas: a sprite (or a plain colour) stretched over the rectangle, 9-sliced by the
// sprite's border, or filled part-way by fillAmount (a bar across or up, or a clock dial swept
// round from an edge), tinted by its colour.
#pragma once

#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"

namespace qv {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };

class Image final : public Graphic {
 public:
  /// Null draws the rectangle in the plain colour.
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  /// Simple and filled images: fit the sprite's shape inside the rectangle, centred.
  bool preserveAspect = false;
  /// Sliced images: draw the middle part too.
  bool fillCenter = true;
  /// Sliced images: larger values draw the borders thinner.
  float pixelsPerUnitMultiplier = 1.f;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Per method: see FillOrigin.
  int fillOrigin = FillOrigin::kRadialBottom;
  bool fillClockwise = true;
  /// 0..1 of the image shown when filled.
  float fillAmount = 1.f;

  /// Sizes the rectangle to the sprite's pixels (in canvas units).
  void SetNativeSize();

  void Populate(UiDrawContext& ctx) override;
  bool SetAnimatedSprite(const Sprite* s) override;
  /// "fillAmount" besides the colour channels.
  bool SetAnimatedFloat(std::string_view property, float value) override;

 private:
  Rect DrawRect() const;
};

}  // namespace qv
