// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A guard for tests of code that must not block on a FIFO: should the code under test block
// in its open after all, the guard opens the FIFO's other end a while later, so the code goes
// on and the test fails (SteppedIn()) instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qm::testing_support {

class FifoUnblocker {
  public:
    explicit FifoUnblocker(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) {
                  readEnd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
                  steppedIn_ = true;
              }
          }) {}
    ~FifoUnblocker() {
        Finish();
        if (readEnd_ >= 0) ::close(readEnd_);
    }

    /// Ends the watch; true when the code under test had blocked until the guard opened the
    /// other end.
    bool SteppedIn() {
        Finish();
        return steppedIn_;
    }
    FifoUnblocker(const FifoUnblocker&) = delete;
    FifoUnblocker& operator=(const FifoUnblocker&) = delete;

  private:
    void Finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    bool steppedIn_ = false;
    int readEnd_ = -1;
    std::thread thread_;  // last: it uses the members above
};

}  // namespace qm::testing_support
