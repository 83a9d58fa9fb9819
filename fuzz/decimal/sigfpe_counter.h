// Counts the floating-point signals the decimal layer raises, so that a fuzz
// target can hold each operation to the signals its documentation allows.
//
// libFuzzer installs its own SIGFPE handler at start-up, so the counter is
// armed for each input and restores that handler afterwards. Only a signal
// sent with raise() is counted; one from the processor (an integer division
// by zero) returns to the faulting instruction, so it aborts instead.
#pragma once

#include <signal.h>

#include <cstdlib>

namespace pelvane_fuzz {

class SigfpeCounter {
 public:
  SigfpeCounter() {
    count_ = 0;
    struct sigaction action = {};
    action.sa_sigaction = &Handle;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
  }
  ~SigfpeCounter() { sigaction(SIGFPE, &previous_, nullptr); }
  SigfpeCounter(const SigfpeCounter&) = delete;
  SigfpeCounter& operator=(const SigfpeCounter&) = delete;

  // The signals since the last call.
  int Take() {
    const int n = count_;
    count_ = 0;
    return n;
  }

 private:
  static void Handle(int, siginfo_t* info, void*) {
    if (info != nullptr && info->si_code > 0) std::abort();
    count_ = count_ + 1;
  }

  static inline volatile sig_atomic_t count_ = 0;
  struct sigaction previous_;
};

}  // namespace pelvane_fuzz
