// The desktop window sent away and brought back: minimised or hidden, and a
// phone platform's background events, pause the application; other window
// events do not.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "SdlEngineHarness.h"
#include "engine/PauseListener.h"

namespace {

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

TEST(SdlBackgroundTest, TheWindowGoingAwayPausesTheGameAndComingBackResumesIt) {
  const struct {
    const char* name;
    SDL_Event away;
    SDL_Event back;
  } cases[] = {
      {"minimised and restored", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
      {"hidden and shown", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
      {"the phone's background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SdlEngineHarness harness;
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    std::vector<bool> heard;
    harness.LoadScene([&heard](engine::Scene& s) { s.CreateGameObject("Listener").AddComponent<PauseListener>(heard); });
    harness.RunFrames(2);
    heard.clear();  // the window's own first events

    SDL_Event away = c.away;
    ASSERT_EQ(SDL_PushEvent(&away), 1) << SDL_GetError();
    harness.RunFrames(1);
    EXPECT_TRUE(harness.engine.applicationPaused());

    // Focus moving about is not the game leaving the screen.
    SDL_Event focus = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    harness.RunFrames(1);
    EXPECT_TRUE(harness.engine.applicationPaused());

    SDL_Event back = c.back;
    ASSERT_EQ(SDL_PushEvent(&back), 1);
    harness.RunFrames(1);
    EXPECT_FALSE(harness.engine.applicationPaused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  }
}

}  // namespace
