#pragma once
// The base of the game's single instances (SigninManager, GPGSAuthProvider,
// Puzzle): one instance per class, made on the first getInstance() and never
// destroyed, so callbacks still queued at shutdown never reach a dead object.
// The first use is safe when two threads ask at once: the instance is a
// function-local static, whose initialisation the language serialises.
//
// A derived class keeps its constructor private and befriends its base:
//   class Puzzle : public Singleton<Puzzle> {
//     friend class Singleton<Puzzle>;
//     Puzzle() = default;
//   };

#include <new>

template <class T>
class Singleton {
 public:
  static T& getInstance() {
    // Built in place in static storage that is never released: the program
    // ends without running the destructor.
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const instance = ::new (static_cast<void*>(storage)) T();
    return *instance;
  }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
