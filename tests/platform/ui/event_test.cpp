#include "platform/ui/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::platform::ui {
namespace {

TEST(EventTest, HandlersRunInOrderSeeEarlierChangesAndDetachWithTheirSubscription) {
  Event<int16_t&> keyPress;
  std::vector<std::string> got;
  EXPECT_FALSE(keyPress);
  int16_t key = 'x';
  keyPress(key);  // nobody listening: nothing happens

  auto swallow = keyPress.Subscribe([&](int16_t& k) {
    got.push_back("swallow " + std::to_string(k));
    k = 0;
  });
  {
    auto watch = keyPress.Subscribe([&](int16_t& k) { got.push_back("watch " + std::to_string(k)); });
    keyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"swallow 120", "watch 0"}));
  }
  got.clear();
  key = 'y';
  keyPress(key);  // `watch` went with its scope
  EXPECT_EQ(got, (std::vector<std::string>{"swallow 121"}));

  swallow.Reset();
  EXPECT_FALSE(swallow.Connected());
  EXPECT_FALSE(keyPress);
  key = 'z';
  keyPress(key);
  EXPECT_EQ(key, 'z');
}

TEST(EventTest, AMovedSubscriptionStaysAttachedAndAssignmentReplacesTheHandler) {
  Event<> click;
  std::string got;
  Subscription held;
  {
    Subscription a = click.Subscribe([&] { got += "a"; });
    held = std::move(a);
    EXPECT_FALSE(a.Connected());  // a moved-from subscription is empty
  }
  click();
  EXPECT_EQ(got, "a");
  EXPECT_TRUE(held.Connected());

  // Assigning over a held subscription detaches the old handler: the single slot an owner keeps.
  held = click.Subscribe([&] { got += "b"; });
  click();
  EXPECT_EQ(got, "ab");

  Subscriptions all;
  all += click.Subscribe([&] { got += "c"; });
  all += click.Subscribe([&] { got += "d"; });
  click();
  EXPECT_EQ(got, "abbcd");
  all.Clear();
  click();
  EXPECT_EQ(got, "abbcdb");
}

TEST(EventTest, SubscriptionsOutliveTheirEvent) {
  auto resize = std::make_unique<Event<>>();
  int runs = 0;
  Subscription s = resize->Subscribe([&] { ++runs; });
  Subscriptions more;
  more += resize->Subscribe([&] { ++runs; });
  (*resize)();
  EXPECT_EQ(runs, 2);
  resize.reset();
  EXPECT_FALSE(s.Connected());
  s.Reset();  // detaches from nothing
  Subscription moved = std::move(s);
  more.Clear();
  EXPECT_FALSE(moved.Connected());
}

TEST(EventTest, HandlersMayDetachOrSubscribeWhileTheEventIsRaised) {
  Event<> tick;
  std::vector<std::string> got;
  Subscription first, second, third, late;
  first = tick.Subscribe([&, note = std::string("first ran to its end")] {
    first.Reset();   // its own subscription: the running handler stays alive until it returns
    second.Reset();  // a later one: it does not run in this raise
    late = tick.Subscribe([&] { got.push_back("late"); });
    got.push_back(note);
  });
  second = tick.Subscribe([&] { got.push_back("second"); });
  third = tick.Subscribe([&] { got.push_back("third"); });
  tick();
  EXPECT_EQ(got, (std::vector<std::string>{"first ran to its end", "third"}));
  got.clear();
  tick();  // a handler subscribed during a raise runs from the next one
  EXPECT_EQ(got, (std::vector<std::string>{"third", "late"}));
}

TEST(EventTest, AHandlerMayDestroyTheEventItRunsIn) {
  auto unload = std::make_unique<Event<int16_t&>>();
  std::vector<std::string> got;
  Subscription closing = unload->Subscribe([&, note = std::string("closed")](int16_t& cancel) {
    unload.reset();  // the window that holds the event goes inside its own handler
    cancel = 1;
    got.push_back(note);
  });
  Subscription after = unload->Subscribe([&](int16_t&) { got.push_back("after"); });
  int16_t cancel = 0;
  (*unload)(cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"closed"}));  // no handler of a gone event runs
  EXPECT_FALSE(closing.Connected());
  EXPECT_FALSE(after.Connected());
}

// An object kept alive only by its own handler, which drops its subscriptions when it is done:
// releasing the handler destroys the object, whose subscriptions then detach from the same event.
TEST(EventTest, AHandlerWhoseCapturesDetachOthersIsReleasedSafely) {
  Event<> unload;
  struct Owner {
    Subscriptions subs;
    int* runs = nullptr;
  };
  int runs = 0;
  auto owner = std::make_shared<Owner>();
  owner->runs = &runs;
  Owner* raw = owner.get();
  raw->subs += unload.Subscribe([raw] { ++*raw->runs; });
  raw->subs += unload.Subscribe([keep = owner] { keep->subs.Clear(); });
  raw->subs += unload.Subscribe([raw] { ++*raw->runs; });  // detached before its turn
  std::weak_ptr<Owner> watch = owner;
  owner.reset();
  unload();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(unload);

  // The same release when the event goes: the handler's captures detach from the closing event.
  auto closing = std::make_unique<Event<>>();
  auto second = std::make_shared<Owner>();
  second->subs += closing->Subscribe([] {});
  second->subs += closing->Subscribe([keep = second] {});
  watch = second;
  second.reset();
  closing.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace tarnwick::platform::ui
