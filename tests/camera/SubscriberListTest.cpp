/*
 * Checks how a list of callbacks hands out tokens, notifies and forgets its subscribers. Subscribe
 * returns a token that Unsubscribe takes back, answering true just once for it and false for an
 * unknown one, while Notify calls whoever is left in the order they joined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/SubscriberList.h"

namespace {

TEST(SubscriberList, NotifiesInSubscriptionOrderWithTheArguments) {
  SubscriberList<float, float> list;
  std::vector<std::string> calls;
  list.Subscribe(
      [&](float a, float b) { calls.push_back("first " + std::to_string(int(a)) + "," + std::to_string(int(b))); });
  list.Subscribe([&](float a, float b) { calls.push_back("second " + std::to_string(int(a + b))); });
  list.Notify(2, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2,3", "second 5"}));
  EXPECT_EQ(list.size(), 2);
}

TEST(SubscriberList, UnsubscribeRemovesOnlyThatSubscriber) {
  SubscriberList<int> list;
  std::vector<int> heard;
  const auto a = list.Subscribe([&](int v) { heard.push_back(v); });
  list.Subscribe([&](int v) { heard.push_back(v * 10); });
  EXPECT_TRUE(list.Unsubscribe(a));
  EXPECT_FALSE(list.Unsubscribe(a));
  EXPECT_FALSE(list.Unsubscribe(12345));
  list.Notify(1);
  EXPECT_EQ(heard, (std::vector<int>{10}));
}

TEST(SubscriberList, ASubscriberMayLeaveWhileBeingNotified) {
  SubscriberList<int> list;
  int calls = 0;
  // Declared before the lambda, which captures it by reference and reads the token only once
  // Notify runs it.
  SubscriberList<int>::Token self = 0;
  self = list.Subscribe([&](int) {
    ++calls;
    list.Unsubscribe(self);
  });
  list.Subscribe([&](int) { ++calls; });
  list.Notify(0);
  // Leaving mid-notification must not make the next subscriber miss its call: 2 here, then 1 more.
  EXPECT_EQ(calls, 2);
  list.Notify(0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(list.size(), 1);
}

TEST(SubscriberList, EmptyListIsEmpty) {
  SubscriberList<int> list;
  EXPECT_TRUE(list.empty());
  list.Notify(1);  // nothing to call, nothing fails
  list.Subscribe([](int) {});
  EXPECT_FALSE(list.empty());
}

}  // namespace
