// SPDX-License-Identifier: Apache-2.0
// SIGINT, SIGTERM and SIGHUP during a batch: noted instead of ending the process, so that the batch stops cleanly.
#pragma once
#include <csignal>

#include "cli/LineReader.h"

namespace cli {

// While it lives, the three signals (those not ignored when it was made) are
// caught: the batch stops taking codes, finishes the pictures in flight, says
// how far it got, and then Reraise ends the process with the signal's own
// status. Make it in the thread that reads the batch; threads started while a
// HeldSignals exists never take the signals, so that the reader is the one
// woken.
class Interruption {
 public:
  Interruption();
  ~Interruption();
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // 0, or the first of the signals caught.
  int Signal() const;
  // Readable once a signal was caught: poll it beside the input.
  int WakeFd() const;
  // Ends the process by the signal caught, as it would have without the handler.
  [[noreturn]] void Reraise() const;

  // The three signals blocked in this thread for the object's life (and so
  // in threads started meanwhile).
  class HeldSignals {
   public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

   private:
    sigset_t saved_;
  };

 private:
  struct sigaction previous_[3];
  bool installed_[3] = {false, false, false};
};

// Input read from fd in chunks (a LineReader's source), ending early, as if
// at its end, once a signal was caught, also while a read waits on a pipe
// or a terminal.
LineReader::Source InterruptibleInput(int fd, const Interruption& interruption);

// "SIGINT", "SIGTERM" or "SIGHUP" (else "a signal").
const char* SignalName(int signal);

}  // namespace cli
