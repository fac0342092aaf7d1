#pragma once
// An event of the forms engine and the subscriptions to it. Subscribe returns a Subscription that
// detaches its handler when it is destroyed, so an owner keeps its subscriptions among its members
// and never clears a handler by hand. Either side may go first: a subscription that outlives its
// event detaches from nothing. A handler may drop its own subscription, subscribe others, or
// destroy the window that holds the event while the event is being raised.
//
// An event takes several handlers; they run in the order they subscribed, and each sees what the
// earlier ones set in arguments passed by reference (a key set to 0, a cancel flag). Handlers
// subscribed during a raise first run at the next one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick::platform::ui {

namespace detail {
// What a subscription needs of its event, whatever the event's arguments.
class EventLink {
 public:
  virtual void Detach(uint64_t id) = 0;
  virtual bool Attached(uint64_t id) const = 0;

 protected:
  ~EventLink() = default;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventLink> link, uint64_t id) : link_(std::move(link)), id_(id) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : link_(std::move(other.link_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      link_ = std::move(other.link_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Detaches the handler now; nothing when it is already detached or its event is gone.
  void Reset() {
    if (auto link = link_.lock()) link->Detach(id_);
    link_.reset();
    id_ = 0;
  }
  // True while the handler is attached to an event that still exists.
  bool Connected() const {
    auto link = link_.lock();
    return link && link->Attached(id_);
  }

 private:
  std::weak_ptr<detail::EventLink> link_;
  uint64_t id_ = 0;
};

// Subscriptions an owner holds together, detached together when it goes.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription s) {
    list_.push_back(std::move(s));
    return *this;
  }
  void Clear() { list_.clear(); }

 private:
  std::vector<Subscription> list_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { state_->Close(); }

  Subscription Subscribe(Handler handler) {
    uint64_t id = state_->nextId++;
    state_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
    return Subscription(std::weak_ptr<State>(state_), id);
  }

  // True when a handler is attached.
  explicit operator bool() const {
    for (const auto& s : state_->slots)
      if (s->live) return true;
    return false;
  }

  // Raises the event: runs every attached handler in turn.
  void operator()(Args... args) const {
    if (state_->slots.empty()) return;
    // Held for the raise, so that handlers stay alive if the event's window goes meanwhile.
    std::shared_ptr<State> state = state_;
    Raising guard(*state);
    size_t count = state->slots.size();
    for (size_t i = 0; i < count && !state->closed; ++i) {
      Slot& slot = *state->slots[i];
      if (slot.live && slot.handler) slot.handler(args...);
    }
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
    bool live;
  };

  struct State final : detail::EventLink {
    std::vector<std::unique_ptr<Slot>> slots;
    uint64_t nextId = 1;
    int raising = 0;
    bool closed = false;

    void Detach(uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->id != id) continue;
        // A running handler must outlive its call: while raising, only mark it.
        if (raising > 0) {
          (*it)->live = false;
          return;
        }
        // Destroyed once the list is whole again: a handler's captures may detach others.
        std::unique_ptr<Slot> gone = std::move(*it);
        slots.erase(it);
        return;
      }
    }
    bool Attached(uint64_t id) const override {
      if (closed) return false;
      for (const auto& s : slots)
        if (s->id == id) return s->live;
      return false;
    }
    void Close() {
      closed = true;
      if (raising == 0) Sweep();
    }
    void Sweep() {
      std::vector<std::unique_ptr<Slot>> gone;
      if (closed) {
        gone.swap(slots);
      } else {
        auto keep = std::stable_partition(slots.begin(), slots.end(), [](const auto& s) { return s->live; });
        gone.assign(std::make_move_iterator(keep), std::make_move_iterator(slots.end()));
        slots.erase(keep, slots.end());
      }
      // `gone` is destroyed here, once the list is whole again.
    }
  };

  struct Raising {
    State& state;
    explicit Raising(State& s) : state(s) { ++state.raising; }
    ~Raising() {
      if (--state.raising == 0) state.Sweep();
    }
    Raising(const Raising&) = delete;
    Raising& operator=(const Raising&) = delete;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tarnwick::platform::ui
