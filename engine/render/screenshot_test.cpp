// PNG files written atomically and read back with libpng, and screenshots of drawn frames: requested
// for the next frame, or read by a routine after drawing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/render/render_test_support.h"

namespace qv {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A fresh folder for one test, deleted with its contents when the object goes out of scope.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qv-png-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string. On failure the path stays
    // empty, and the destructor then removes nothing.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }
  // Counts direct entries only, whatever their names, so a leftover temporary file shows up.
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
  }

 private:
  std::string path_;
};

// Decodes through libpng's simplified API, independently of SavePng. Any failure gives an empty
// image, which the callers' size or pixel checks then catch.
RgbImage ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // The format must be set between the two read calls: PNG_IMAGE_SIZE depends on it. As RGB, a 37
  // x 11 image needs 37 * 11 * 3 = 1221 bytes.
  image.format = PNG_FORMAT_RGB;
  RgbImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return {};
  return out;
}

// Red grows along x, green grows down y and blue is constant, so swapped channels, flipped rows or
// exchanged axes change the pixels.
RgbImage Gradient(int w, int h) {
  RgbImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[static_cast<size_t>((y * w + x) * 3)];
      // The divisor is at least 1, so an image one pixel wide does not divide by zero. At width
      // 37, x = 1 gives 255 / 36 = 7 and x = 36 gives 255.
      p[0] = static_cast<uint8_t>(x * 255 / std::max(w - 1, 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(h - 1, 1));
      p[2] = 77;
    }
  return img;
}

TEST(SavePng, WritesAFileLibpngReadsBackExactly) {
  TempDir dir;
  // Rows take 37 * 3 = 111 bytes, not a multiple of four, so stray row padding would show as a
  // difference.
  const RgbImage img = Gradient(37, 11);
  const Status saved = SavePng(dir.File("out.png"), img.pixels, img.width, img.height);
  ASSERT_TRUE(saved) << saved.Message();
  const RgbImage back = ReadPng(dir.File("out.png"));
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 11);
  EXPECT_EQ(back.pixels, img.pixels);
  EXPECT_EQ(dir.EntryCount(), 1u);  // no temporary file left behind
}

TEST(SavePng, ReplacesAnExistingFile) {
  TempDir dir;
  { std::ofstream(dir.File("out.png")) << "old"; }
  // The block above closes its stream, so the old content is on disk before SavePng runs.
  const RgbImage img = Gradient(4, 4);
  ASSERT_TRUE(SavePng(dir.File("out.png"), img.pixels, 4, 4));
  EXPECT_EQ(ReadPng(dir.File("out.png")).pixels, img.pixels);
}

// `bytes` is the length of the buffer handed over, given separately from the size so that the two
// can disagree.
struct BadPngCase {
  const char* name;
  std::string file;  // relative to the temporary folder
  int width, height;
  size_t bytes;
  const char* errorFragment;
};

class SavePngRefuses : public ::testing::TestWithParam<BadPngCase> {};

// Each refusal must leave the neighbouring file intact and add no entry, neither a target nor a
// temporary file.
TEST_P(SavePngRefuses, WithAClearErrorAndNothingLost) {
  const BadPngCase& c = GetParam();
  TempDir dir;
  { std::ofstream(dir.File("keep.png")) << "precious"; }
  const std::vector<uint8_t> rgb(c.bytes, 9);
  // An empty name is passed on as it is; joined to the folder it would become the folder's own
  // path and test something else.
  const std::string path = c.file.empty() ? std::string() : dir.File(c.file);
  const Status saved = SavePng(path, rgb, c.width, c.height);
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.Message().find(c.errorFragment), std::string::npos) << saved.Message();
  std::ifstream keep(dir.File("keep.png"));
  std::string content;
  keep >> content;
  EXPECT_EQ(content, "precious");
  EXPECT_EQ(dir.EntryCount(), 1u);
}

// Each case has a single fault. The 2 x 2 images carry the right 12 bytes, so only the path is
// wrong; the 0 x 5 image matches its 0 bytes, so only emptiness can refuse it; 4 x 4 needs 48
// bytes and gets 47.
INSTANTIATE_TEST_SUITE_P(
    Render, SavePngRefuses,
    ::testing::Values(BadPngCase{"MissingFolder", "no/such/folder/out.png", 2, 2, 12, "cannot open folder"},
                      BadPngCase{"NoName", "", 2, 2, 12, "no file name"},
                      BadPngCase{"EmptyImage", "out.png", 0, 5, 0, "empty"},
                      BadPngCase{"ShortBuffer", "out.png", 4, 4, 47, "does not match"},
                      BadPngCase{"TargetIsAFolder", ".", 2, 2, 12, "names no file"}),
    [](const auto& p) { return std::string(p.param.name); });

// A pending request alone must cause the frame to be drawn, although drawingWanted is off.
TEST_F(RenderFixture, ScreenshotWritesTheNextFrameEvenWhenNoDisplayWantsIt) {
  TempDir dir;
  AddSprite(Solid(Color::red()));
  // Starting from "unset" tells a callback that never ran from one that reported an empty error.
  std::string donePath = "unset", doneError = "unset";
  render().RequestScreenshot(dir.File("shot.png"), [&](const std::string& p, const std::string& e) {
    donePath = p;
    doneError = e;
  });
  EXPECT_TRUE(render().screenshotPending());
  tw.world().drawingWanted = false;
  tw.StepFrames(1);
  EXPECT_FALSE(render().screenshotPending());
  EXPECT_EQ(donePath, dir.File("shot.png"));
  EXPECT_EQ(doneError, "");
  const RgbImage img = ReadPng(dir.File("shot.png"));
  // Fatal checks, because the lookups below would index past the pixels of an empty image.
  ASSERT_EQ(img.width, kScreen);
  ASSERT_EQ(img.height, kScreen);
  auto px = [&](int x, int y) {
    const uint8_t* p = &img.pixels[static_cast<size_t>((y * kScreen + x) * 3)];
    return Rgb{p[0], p[1], p[2]};
  };
  // The sprite covers pixels 27 to 36 around the centre, so (32, 32) lies inside it and (2, 2)
  // shows the background.
  EXPECT_EQ(px(32, 32), kRed);
  EXPECT_EQ(px(2, 2), kBlack);
}

// The same failure has to reach both the callback and the log.
TEST_F(RenderFixture, ScreenshotFailureIsReportedAndLogged) {
  LogCapture log;
  std::string doneError;
  render().RequestScreenshot("/nonexistent-folder/x/shot.png",
                             [&](const std::string&, const std::string& e) { doneError = e; });
  tw.StepFrames(1);
  EXPECT_NE(doneError.find("cannot open folder"), std::string::npos) << doneError;
  EXPECT_TRUE(log.Contains("Screenshot \"/nonexistent-folder/x/shot.png\" not written"));
}

TEST_F(RenderFixture, ScreenshotWithoutAReadableBackendSaysWhy) {
  TempDir dir;
  LogCapture log;
  // This replaces the fixture's software backend, so At() must not be used from here on.
  render().SetBackend(MakeNullBackend(8, 8));
  std::string doneError;
  render().RequestScreenshot(dir.File("a.png"), [&](const std::string&, const std::string& e) { doneError = e; });
  tw.StepFrames(1);
  EXPECT_NE(doneError.find("could not read"), std::string::npos) << doneError;
  // With no backend at all the request must still be answered, and with a different message from
  // that of an unreadable one.
  render().SetBackend(nullptr);
  render().RequestScreenshot(dir.File("b.png"), [&](const std::string&, const std::string& e) { doneError = e; });
  tw.StepFrames(1);
  EXPECT_NE(doneError.find("no drawing backend"), std::string::npos) << doneError;
  EXPECT_EQ(dir.EntryCount(), 0u);
}

// Keeps what the routine saw in fields, so the test can check it after the frame has ended.
class FrameGrabber : public Component {
 public:
  RgbImage image;
  bool drawnSeen = false;
  Routine Grab() {
    // Suspends until the frame has been drawn; reading before this point would not see the current
    // frame.
    co_await EndOfFrame();
    drawnSeen = RenderSystem::Get().frameDrawn();
    image = RenderSystem::Get().ReadFrame();
  }
};

TEST_F(RenderFixture, RoutineReadsTheDrawnFrameAtEndOfFrame) {
  AddSprite(Solid(Color::green()));
  auto* grabber = GameObject::Create("Grabber")->AddComponent<FrameGrabber>();
  // Started before the frame is stepped, so the routine is already waiting when the end of that
  // frame comes.
  grabber->StartRoutine(grabber->Grab());
  Draw();
  EXPECT_TRUE(grabber->drawnSeen);
  ASSERT_EQ(grabber->image.width, kScreen);
  // Rows are packed without gaps: pixel (32, 32) is number 32 * 64 + 32 = 2080 and starts at byte
  // 6240.
  const uint8_t* centre = &grabber->image.pixels[static_cast<size_t>((32 * kScreen + 32) * 3)];
  EXPECT_EQ((Rgb{centre[0], centre[1], centre[2]}), kGreen);
}

// The routine still resumes at the end of an undrawn frame, but must get an empty image.
TEST_F(RenderFixture, FrameIsNotReadableWhenItWasNotDrawn) {
  auto* grabber = GameObject::Create("Grabber")->AddComponent<FrameGrabber>();
  grabber->StartRoutine(grabber->Grab());
  tw.world().drawingWanted = false;
  tw.StepFrames(1);
  EXPECT_FALSE(grabber->drawnSeen);
  EXPECT_TRUE(grabber->image.empty());
}

}  // namespace
}  // namespace qv
