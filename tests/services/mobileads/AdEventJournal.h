/*
 * Each handler turns its event into a short line of text and passes it to Note, which stores it
 * with the current thread. The handlers hold a pointer to the journal, so it must outlive every ad
 * that can still raise events into them.
 */
#pragma once
// Test helper: handlers that write every ad event into a journal, with the
// thread each event arrived on.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/mobileads/AdEventHandlers.h"

namespace services {

class AdEventJournal {
 public:
  AdEventHandlers Handlers() {
    AdEventHandlers h;
    h.onAdLoaded = [this] { Note("loaded"); };
    h.onAdFailedToLoad = [this](const AdError& e) {
      Note("failed to load " + std::to_string(static_cast<int>(e.code)) + ": " + e.message);
    };
    h.onAdOpening = [this] { Note("opening"); };
    h.onAdClosed = [this] { Note("closed"); };
    h.onAdLeavingApplication = [this] { Note("leaving"); };
    h.onAdFailedToShow = [this](const AdError& e) {
      Note("failed to show " + std::to_string(static_cast<int>(e.code)) + ": " + e.message);
    };
    // The amount is printed with six decimals, so a reward of one coin reads \"reward coins
    // 1.000000\".
    h.onUserEarnedReward = [this](const Reward& r) { Note("reward " + r.type + " " + std::to_string(r.amount)); };
    return h;
  }

  std::vector<std::string> Events() const {
    std::lock_guard lock(mMutex);
    return mEvents;
  }
  // Entry i is the thread on which entry i of Events() arrived.
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mMutex);
    return mThreads;
  }
  void Clear() {
    std::lock_guard lock(mMutex);
    mEvents.clear();
    mThreads.clear();
  }

 private:
  void Note(std::string event) {
    // Both lists grow under one lock, which keeps their indexes matched when events come from
    // several threads.
    std::lock_guard lock(mMutex);
    mEvents.push_back(std::move(event));
    mThreads.push_back(std::this_thread::get_id());
  }

  mutable std::mutex mMutex;
  std::vector<std::string> mEvents;
  std::vector<std::thread::id> mThreads;
};

}  // namespace services
