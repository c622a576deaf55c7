#pragma once
// The game's single instances, all made, replaced and reset one way.
//
// SingleInstance<T> holds the one instance of T that the game reaches through
// T's own accessor (AchievementsManager::getInstance(), Settings::Shared(),
// services::Analytics::DefaultInstance(), ...; each is a thin forward here):
//   - Get(make): the instance put in place, or else the one `make` made on
//     the first call. The first call is safe when two threads ask at once:
//     one instance is made, and both get it.
//   - PutInPlace(instance): an instance owned elsewhere (a platform layer's
//     service, a test's double, a scene's component) is the one from now
//     on; nullptr takes it away, so that Get() falls back to the made one.
//     Withdraw(instance) takes it away only while it is still the one.
//   - Existing(): the instance, without making one; nullptr when none.
//   - Forget(): this class's instance only, for a test (or the autoplay)
//     that starts the game a second time in one process: a made instance is
//     destroyed, one put in place is no longer used.
//
// SingleInstances::ResetAll() forgets every single instance at once (the
// tests' fixtures call it between tests): first the ones put in place (their
// owners destroy them), then the made ones, destroyed in the reverse of the
// order they were made in, so each goes before the instances it still uses,
// as the language orders static destruction. A class whose destructor (or
// whose threads) use another single instance asks for it in its constructor,
// so that the other is made first and outlives it.
//
// Made instances are never destroyed at exit: callbacks still queued when the
// program ends never reach a dead object. Getting, putting in place and
// making may happen on any thread; Forget() and ResetAll() only while no
// other thread uses the instances they forget.

#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

class SingleInstances {
 public:
  // Forgets every single instance (see above). Instances made while the
  // reset runs (by a destructor) are forgotten as well.
  static void ResetAll();

  // One class's single instance as the reset sees it; SingleInstance<T>
  // registers its own.
  struct Slot {
    void (*takeAwayPlaced)();  // forgets the instance put in place
    void (*destroyMade)();     // destroys the made instance, if any
  };
  // The class's slot joins the reset (once per class, on its first use).
  static void Join(const Slot& slot);
  // A made instance joins the making order; Left when it was destroyed.
  static void Made(const Slot& slot);
  static void Left(const Slot& slot);
};

template <class T>
class SingleInstance {
 public:
  // How an instance is made when none is in place: a new T.
  struct MakeDefault {
    std::unique_ptr<T> operator()() const { return std::unique_ptr<T>(new T()); }
  };

  template <class Make = MakeDefault>
  static T& Get(Make make = {}) {
    State& state = TheState();
    if (T* placed = state.placed.load(std::memory_order_acquire)) return *placed;
    if (T* made = state.made.load(std::memory_order_acquire)) return *made;
    std::lock_guard lock(state.making);
    if (T* made = state.made.load(std::memory_order_acquire)) return *made;  // made meanwhile
    std::unique_ptr<T> instance = make();
    T* const made = instance.release();
    // Only a class that is made ever destroys one (a component's class may
    // keep its destructor to the scene).
    state.destroy = [](T* doomed) { std::unique_ptr<T>{doomed}.reset(); };
    state.made.store(made, std::memory_order_release);
    SingleInstances::Made(kSlot);
    return *made;
  }

  static T* Existing() {
    State& state = TheState();
    if (T* placed = state.placed.load(std::memory_order_acquire)) return placed;
    return state.made.load(std::memory_order_acquire);
  }
  // Whether an instance is in place or made (without making one).
  static bool Exists() { return Existing() != nullptr; }

  static void PutInPlace(T* instance) { TheState().placed.store(instance, std::memory_order_release); }
  static void Withdraw(const T* instance) {
    T* expected = const_cast<T*>(instance);
    TheState().placed.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
  }
  static T* Placed() { return TheState().placed.load(std::memory_order_acquire); }

  static void Forget() {
    TakeAwayPlaced();
    DestroyMade();
  }

 private:
  struct State {
    State() { SingleInstances::Join(kSlot); }
    std::atomic<T*> placed{nullptr};
    std::atomic<T*> made{nullptr};
    void (*destroy)(T*) = nullptr;  // set with the first made instance
    std::mutex making;
  };

  // Never destroyed, and neither is the made instance: see above.
  static State& TheState() {
    static State* const state = new State();
    return *state;
  }
  static void TakeAwayPlaced() { TheState().placed.store(nullptr, std::memory_order_release); }
  static void DestroyMade() {
    State& state = TheState();
    T* made = nullptr;
    void (*destroy)(T*) = nullptr;
    {
      std::lock_guard lock(state.making);
      made = state.made.exchange(nullptr, std::memory_order_acq_rel);
      destroy = state.destroy;
    }
    if (!made) return;
    SingleInstances::Left(kSlot);
    // Outside the lock: the destructor may ask for (and make) an instance
    // of its own class again, which the reset then forgets too.
    destroy(made);
  }

  static constexpr SingleInstances::Slot kSlot{&TakeAwayPlaced, &DestroyMade};
};

}  // namespace engine
