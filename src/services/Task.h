#pragma once
// The result of an asynchronous service call, the way the cloud SDKs report
// it: completed with a value, cancelled, or faulted with an error. Service
// work runs on worker threads; its completion always reaches the caller on
// the main thread, through the engine's dispatcher.

#include <functional>
#include <string>
#include <utility>

#include "engine/MainThreadDispatcher.h"

namespace services {

enum class TaskStatus { Completed, Canceled, Faulted };

template <class T>
struct TaskResult {
  TaskStatus status = TaskStatus::Completed;
  T value{};
  int errorCode = 0;      // service-specific code, 0 when none
  std::string error;      // human-readable reason when faulted

  bool IsCompleted() const { return status == TaskStatus::Completed; }
  bool IsCanceled() const { return status == TaskStatus::Canceled; }
  bool IsFaulted() const { return status == TaskStatus::Faulted; }

  static TaskResult Success(T v) { return {TaskStatus::Completed, std::move(v), 0, {}}; }
  static TaskResult Failure(int code, std::string reason) { return {TaskStatus::Faulted, T{}, code, std::move(reason)}; }
  static TaskResult Cancelled() { return {TaskStatus::Canceled, T{}, 0, {}}; }
};

struct NoValue {};

template <class T>
using TaskCallback = std::function<void(const TaskResult<T>&)>;

// Hands a result to the main thread (call from any thread).
template <class T>
void CompleteOnMainThread(TaskCallback<T> callback, TaskResult<T> result) {
  if (!callback) return;
  engine::MainThreadDispatcher::Instance().Post(
      [callback = std::move(callback), result = std::move(result)] { callback(result); });
}

}  // namespace services
