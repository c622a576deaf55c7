#pragma once
// A timed call on the main thread for the cloud clients' retries: the work
// runs at the start of the first frame after `seconds` have passed, unless
// `alive` has turned false by then (its service is gone).

#include <functional>
#include <memory>

namespace services {

void RunOnMainThreadAfter(double seconds, std::shared_ptr<bool> alive, std::function<void()> work);

}  // namespace services
