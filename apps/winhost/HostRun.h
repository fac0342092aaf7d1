#pragma once
// One run of tarnwick-winhost: its options, its message loop with the timers' ticks, the answers
// the script queued for the dialogs, the simulated Word the stand-in serves and the line running.
#include "apps/winhost/DialogAnswers.h"
#include "apps/winhost/MessagePump.h"
#include "apps/winhost/SentInput.h"
#include "platform/win32/WinApi.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::winhost {

struct HostOptions {
  // Snapshots from what the display shows (--snapshot-from-screen, under a real X display),
  // rather than from the window's own paint.
  bool snapshotFromScreen = false;
  // Each snapshot comes with FILE.boxes, its rich-text boxes' places and texts (--snapshot-boxes).
  bool snapshotBoxes = false;
  // Each snapshot of an add-in window first checks the window's layout as the screen's scale left
  // it (--check-layout): a control covering part of another, or cutting off its caption, fails it.
  bool checkLayout = false;
};

class HostRun {
 public:
  // The run is the current one while it lasts; there is one at a time.
  HostRun(HostOptions options, sim::word::SimWordApp& word);
  ~HostRun();
  HostRun(const HostRun&) = delete;
  HostRun& operator=(const HostRun&) = delete;

  // The run under way, for the callbacks Windows makes without a pointer of the caller's (the
  // dialogs' answering timer, Word's window procedure, the crash filter); none outside a run.
  static HostRun* Current() { return current_; }

  // Starts and stops answering dialogs on a 30 ms timer of this thread, which also marks the
  // rounds of the timers for the message loop.
  void StartAnswering();
  void StopAnswering();

  const HostOptions& Options() const { return options_; }
  MessagePump& Messages() { return pump_; }
  // The input the script's steps sent, followed until taken.
  SentInput& Input() { return input_; }
  DialogAnswers& Answers() { return answers_; }
  sim::word::SimWordApp& Word() { return word_; }
  // The script's line running, for the report of a crash.
  int Line() const { return line_; }
  void SetLine(int line) { line_ = line; }

 private:
  static void CALLBACK AnswerDialogs(HWND, UINT, UINT_PTR, DWORD);

  // Set by the constructor and cleared by the destructor: the one way a callback without a user
  // pointer reaches the run (the process has one run).
  static HostRun* current_;

  HostOptions options_;
  sim::word::SimWordApp& word_;
  MessagePump pump_;
  SentInput input_;
  DialogAnswers answers_;
  UINT_PTR answering_ = 0;
  int line_ = 0;
};

}  // namespace tarnwick::winhost
