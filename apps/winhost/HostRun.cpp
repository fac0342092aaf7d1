/*
 * Keeps the live run in a static pointer so the thread timer's callback, which gets no user data,
 * can reach the run's dialog answers.
 */
#include "apps/winhost/HostRun.h"

namespace tarnwick::winhost {

HostRun* HostRun::current_ = nullptr;

HostRun::HostRun(HostOptions options, sim::word::SimWordApp& word) : options_(options), word_(word) {
  current_ = this;
}

HostRun::~HostRun() {
  StopAnswering();
  if (current_ == this) current_ = nullptr;
}

void HostRun::StartAnswering() {
  if (answering_) return;
  // With no window, the system chooses the timer id; the pump is given it to tell this timer's
  // ticks from others.
  answering_ = SetTimer(nullptr, 0, 30, AnswerDialogs);
  pump_.SetOwnTimer(answering_);
}

void HostRun::StopAnswering() {
  if (!answering_) return;
  KillTimer(nullptr, answering_);
  answering_ = 0;
}

void CALLBACK HostRun::AnswerDialogs(HWND, UINT, UINT_PTR, DWORD) {
  if (current_) current_->answers_.AnswerShown();
}

}  // namespace tarnwick::winhost
