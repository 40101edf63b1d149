// SPDX-License-Identifier: Apache-2.0
// The batch's signal handler, its wake-up pipe, and the signal raised again at the end.
#include "cli/Interruption.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/SysUtils.h"

namespace cli {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t caught = 0;
int wakeRead = -1, wakeWrite = -1;

extern "C" void Caught(int signal) {
  const int saved = errno;
  if (caught == 0) caught = signal;
  if (wakeWrite >= 0) (void)!::write(wakeWrite, "!", 1);
  errno = saved;
}

sigset_t TheSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

Interruption::Interruption() {
  caught = 0;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = pipe[0];
    wakeWrite = pipe[1];
  }
  for (int i = 0; i < 3; ++i) {
    struct sigaction now {};
    // A signal ignored from the start (nohup, a background job) stays ignored.
    if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0 || previous_[i].sa_handler == SIG_IGN) continue;
    now.sa_handler = Caught;
    sigemptyset(&now.sa_mask);
    now.sa_flags = 0;  // no SA_RESTART: a blocked read returns
    installed_[i] = ::sigaction(kSignals[i], &now, nullptr) == 0;
  }
}

Interruption::~Interruption() {
  for (int i = 0; i < 3; ++i)
    if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
  for (int* fd : {&wakeRead, &wakeWrite})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
}

int Interruption::Signal() const { return caught; }

int Interruption::WakeFd() const { return wakeRead; }

void Interruption::Reraise() const {
  const int signal = caught;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);  // only if the signal could not end the process
}

Interruption::HeldSignals::HeldSignals() {
  const sigset_t set = TheSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

Interruption::HeldSignals::~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

LineReader::Source InterruptibleInput(int fd, const Interruption& interruption) {
  return [fd, &interruption](char* buf, std::size_t size) -> std::size_t {
    for (;;) {
      if (interruption.Signal() != 0) return 0;
      pollfd fds[2] = {{fd, POLLIN, 0}, {interruption.WakeFd(), POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        throw Exception(std::strerror(errno));
      }
      if (fds[1].revents != 0) continue;
      const ssize_t n = ::read(fd, buf, size);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) throw Exception(std::strerror(errno));
      return static_cast<std::size_t>(n);
    }
  };
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

}  // namespace cli
