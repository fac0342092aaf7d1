#pragma once
// The input a script's step gives the system, followed until the window it went to has taken it.
// Each event sent carries a tag of the host's in its extra information: the host's own low-level
// hooks see it first (they are put in front before each send, so they also learn when a hook behind
// them, such as play mode's, keeps the event from Word), and the thread's message hooks see it when
// a loop of this thread takes it from the queue (the mouse's hook also when the system then drops
// it, as a click on a window a dialog disabled). Messages posted as a keyboard's loop delivers
// them are followed by a marker posted behind them. A step ends when all it sent is taken, however
// late a busy machine lets the system deliver it, never after a fixed time.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

class MessagePump;

class SentInput {
 public:
  // Follows the input of the calling thread; one at a time.
  SentInput();
  ~SentInput();
  SentInput(const SentInput&) = delete;
  SentInput& operator=(const SentInput&) = delete;

  // The one following input now; none outside a run.
  static SentInput* Current() { return current_; }

  // Sends the events as real input.
  void Send(std::vector<INPUT> events);
  // Posts the message to a window of this thread, followed by a marker.
  void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Runs the loop until every event sent has been taken: handled by a loop of this thread, kept by
  // a low-level hook, or given by the system to another program's window (which a step aimed at
  // that program waits for itself). A runtime_error naming what is left when that takes longer
  // than `limitMs`.
  void AwaitTaken(MessagePump& pump, DWORD limitMs = kLimitMs);

  // Whether nothing sent waits to be taken.
  bool AllTaken() const { return pending_.empty(); }

  static constexpr DWORD kLimitMs = 30000;

 private:
  // What an event not yet taken was, for the report.
  struct Pending {
    bool posted = false;
    bool passed = false;  // the low-level hooks let it on to this thread
    INPUT event{};
    UINT message = 0;
    WPARAM wParam = 0;
  };

  // The tag of the event numbered `seq`, and the number of a tagged event's extra information.
  static ULONG_PTR Tag(uint32_t seq);
  static bool Tagged(ULONG_PTR extra, uint32_t& seq);
  // What is left to take, in words.
  static std::string Describe(const Pending& p);
  std::string Left() const;
  void HookInFront();

  static LRESULT CALLBACK KeyboardLowLevel(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseLowLevel(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK Retrieved(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseRetrieved(int code, WPARAM wParam, LPARAM lParam);

  // The low-level hooks passed the event on to a window of another thread, or kept it.
  void Settled(uint32_t seq) { pending_.erase(seq); }
  // The low-level hooks passed the event on to this thread.
  void Passed(uint32_t seq);
  // Once this thread's queue holds no input, the events the low-level hooks passed to it have been
  // taken by one of its loops, or dropped by the system (a move of the pointer that moved it
  // nowhere, merged into one before it).
  void TakenOnceQueueEmpty();
  // A loop of this thread took the event from the queue: every event before it has passed the
  // low-level hooks, and those that came into this thread's queue were taken before it.
  void TakenUpTo(uint32_t seq) { pending_.erase(pending_.begin(), pending_.upper_bound(seq)); }

  static SentInput* current_;
  std::map<uint32_t, Pending> pending_;
  uint32_t next_ = 0;
  UINT marker_ = 0;  // the message posted behind posted input
  HHOOK keyboardHook_ = nullptr;
  HHOOK mouseHook_ = nullptr;
  HHOOK messageHook_ = nullptr;
  HHOOK mouseMessageHook_ = nullptr;
};

}  // namespace tarnwick::winhost
