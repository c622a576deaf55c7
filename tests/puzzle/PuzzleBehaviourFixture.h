#pragma once
// The smallest scene for one puzzle behaviour: the event bus, a private
// settings store on a data folder of the test's own, and frames of virtual
// time; the test adds the objects it needs and raises the puzzle's events.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameEvents.h"
#include "engine/DataFolder.h"
#include "engine/EngineFixture.h"
#include "engine/Settings.h"

class PuzzleBehaviourTest : public EngineTest {
 protected:
  void SetUp() override {
    mData = std::filesystem::temp_directory_path() /
            ("trivora-puzzle-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    scene = &LoadScene([](engine::Scene& s) { s.CreateGameObject("EventManager").AddComponent<EventManager>(); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
  }

  static void OfferPiece(const std::string& name) { GameEvents::Raise(GameEvents::PuzzleShowNextPiece{name}); }
  void RunFramesOf(float seconds, int count) {
    backend.SetFrameSeconds(seconds);
    RunFrames(count);
    backend.SetFrameSeconds(1.0f / 60.0f);
  }

  engine::Scene* scene = nullptr;
  std::filesystem::path mData;
};
