#pragma once
// The base of the game's single instances made on first use (SigninManager,
// GPGSAuthProvider, Puzzle): one instance per class, a SingleInstance made on
// the first getInstance() and never destroyed at exit, so callbacks still
// queued at shutdown never reach a dead object. The first use is safe when
// two threads ask at once. The tests' reset of all single instances
// (engine::SingleInstances::ResetAll()) forgets it, and the next
// getInstance() makes a fresh one.
//
// A derived class keeps its constructor private and befriends its base:
//   class Puzzle : public Singleton<Puzzle> {
//     friend class Singleton<Puzzle>;
//     Puzzle() = default;
//   };

#include <memory>

#include "engine/SingleInstance.h"

template <class T>
class Singleton {
 public:
  static T& getInstance() {
    // Made here, where the derived class's private constructor is open to us.
    return engine::SingleInstance<T>::Get([] { return std::unique_ptr<T>(new T()); });
  }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
