// --screenshot FILE --frames N: the command line accepts it where a window
// exists, and the backend writes the window's picture after N frames and
// asks the game to quit.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "SdlEngineHarness.h"
#include "app/CommandLine.h"
#include "engine/render/Camera.h"

namespace {

// Two tests take the option from either end. The first feeds a table of argument lists to
// app::ParseCommandLine and compares the outcome. The second sets the backend's two screenshot
// fields by hand, runs a scene holding just a camera, then reads the PNG back from disk to compare
// its size and first pixel with the window and the background colour.
TEST(ScreenshotCommandLineTest, ParsesWhereAWindowIsDrawn) {
  const struct {
    std::vector<std::string> args;
    bool accepted;
    std::string file;
    // Compared for accepted rows only; -1 is what the parser reports when --frames is absent.
    long long frames;
  } cases[] = {
      {{"--screenshot", "shot.png", "--frames", "30"}, true, "shot.png", 30},
      {{"--frames", "30", "--screenshot", "out/shot.png"}, true, "out/shot.png", 30},
      {{"--screenshot", "shot.png"}, true, "shot.png", -1},
      {{"--screenshot"}, false, "", 0},
      {{"--screenshot", ""}, false, "", 0},
      {{"--screenshot", "shot.png", "--headless"}, false, "", 0},
      {{"--screenshot", "shot.png", "--frames", "0"}, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const app::ParsedCommandLine parsed = app::ParseCommandLine(c.args);
    ASSERT_EQ(parsed.options.has_value(), c.accepted) << parsed.error;
    // A refused row has no options to dereference, so the loop moves on once the error is seen to
    // name the option.
    if (!c.accepted) {
      EXPECT_NE(parsed.error.find("--screenshot"), std::string::npos);
      continue;
    }
    EXPECT_EQ(parsed.options->screenshotFile, c.file);
    EXPECT_EQ(parsed.options->frames, c.frames);
  }
  EXPECT_NE(app::UsageText("trivora").find("--screenshot FILE"), std::string::npos);
}

TEST(ScreenshotBackendTest, WritesThePictureAfterTheFramesAndQuits) {
  const auto file = ScreenshotPath("screenshot_option.png");
  // A picture left by an earlier run could otherwise pass for this one's.
  std::filesystem::remove(file);
  engine::SdlBackendOptions options = SmallWindow(90, 160);
  options.screenshotFile = file;
  options.screenshotAfterFrames = 3;
  SdlEngineHarness harness(options);
  harness.LoadScene([](engine::Scene& scene) {
    auto& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::FromBytes(10, 200, 90));
  });
  // Up to 10 frames are allowed, so a result of 3 shows that the screenshot ended the run, not the
  // limit.
  EXPECT_EQ(harness.engine.Run(10), 3) << "the game stops at the screenshot";
  ASSERT_TRUE(harness.backend.screenshotWritten());

  SDL_Surface* picture = IMG_Load(file.string().c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 90);
  EXPECT_EQ(picture->h, 160);
  // RGBA32 lays its bytes out as R, G, B, A on either endianness, so bytes 0 to 3 are the top-left
  // pixel whatever format the PNG loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[1], 200);
  EXPECT_EQ(bytes[2], 90);
  EXPECT_EQ(bytes[3], 255) << "the picture is opaque";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
}

}  // namespace
