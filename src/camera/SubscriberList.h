#pragma once
// The outward hooks of the pan-and-zoom camera: a list of callables that are
// told about one kind of touch happening (a touch began, ended, a tap, a
// swipe, a pinch). Subscribing returns a token that unsubscribes the same
// callable again. Notifying an empty list does nothing. A subscriber may
// unsubscribe itself (or others) while being notified: the notification
// goes to the list as it stood when it began. Main thread only.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class SubscriberList {
 public:
  using Subscriber = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Subscriber subscriber) {
    const Token token = mNextToken++;
    mSubscribers.push_back({token, std::move(subscriber)});
    return token;
  }
  // False when the token was never given or is already unsubscribed.
  bool Unsubscribe(Token token) {
    const auto it = std::find_if(mSubscribers.begin(), mSubscribers.end(),
                                 [token](const Entry& entry) { return entry.token == token; });
    if (it == mSubscribers.end()) return false;
    mSubscribers.erase(it);
    return true;
  }
  bool empty() const { return mSubscribers.empty(); }
  int size() const { return static_cast<int>(mSubscribers.size()); }

  // Calls every subscriber in the order they subscribed.
  void Notify(Args... args) const {
    if (mSubscribers.empty()) return;
    const std::vector<Entry> snapshot = mSubscribers;
    for (const Entry& entry : snapshot) entry.subscriber(args...);
  }

 private:
  struct Entry {
    Token token;
    Subscriber subscriber;
  };
  std::vector<Entry> mSubscribers;
  Token mNextToken = 1;
};
