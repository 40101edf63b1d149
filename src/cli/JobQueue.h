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
// Push waits while it is full.
class JobQueue {
 public:
  explicit JobQueue(std::size_t capacity) : capacity_(capacity) {}

  void Push(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    notFull_.wait(lock, [&] { return jobs_.size() < capacity_; });
    jobs_.push_back(std::move(job));
    notEmpty_.notify_one();
  }
  // False once the queue is closed and empty.
  bool Pop(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    notEmpty_.wait(lock, [&] { return !jobs_.empty() || closed_; });
    if (jobs_.empty()) return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
    notFull_.notify_one();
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
  const std::size_t capacity_;
  bool closed_ = false;
};

}  // namespace cli
