// SPDX-License-Identifier: Apache-2.0
// The bounded queue of codes between a batch's reader and its workers.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace cli {

struct Job {
  std::uint64_t line = 0;
  std::uint64_t index = 0;  // its place among the batch's codes, 0 for the first
  std::string code;
};

// Of bounded size, so that memory stays flat however long the input is:
// Push waits while it is full. A full queue lets the reader sleep until it
// is half empty, not until the next code is taken: woken for every code, the
// reader and the workers would spend more time handing the lock and the CPU
// to each other than drawing.
class JobQueue {
 public:
  explicit JobQueue(std::size_t capacity) : capacity_(capacity), lowWater_(capacity / 2) {}

  void Push(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (jobs_.size() >= capacity_) {
      readerWaits_ = true;
      notFull_.wait(lock, [&] { return jobs_.size() <= lowWater_; });
      readerWaits_ = false;
    }
    jobs_.push_back(std::move(job));
    if (idleWorkers_ > 0) notEmpty_.notify_one();
  }
  // False once the queue is closed and empty.
  bool Pop(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (jobs_.empty() && !closed_) {
      ++idleWorkers_;
      notEmpty_.wait(lock, [&] { return !jobs_.empty() || closed_; });
      --idleWorkers_;
    }
    if (jobs_.empty()) return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
    if (readerWaits_ && jobs_.size() <= lowWater_) notFull_.notify_one();
    return true;
  }
  void Close() {
    std::lock_guard<std::mutex> guard(mutex_);
    closed_ = true;
    notEmpty_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable notFull_, notEmpty_;
  std::deque<Job> jobs_;
  const std::size_t capacity_, lowWater_;
  std::size_t idleWorkers_ = 0;
  bool readerWaits_ = false;
  bool closed_ = false;
};

}  // namespace cli
