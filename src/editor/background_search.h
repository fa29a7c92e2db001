// The editor's searches, on a thread of their own, so that no key ever waits for one: the layout
// given last is searched, and a search of an older one still running gives up. Layouts searched
// lately are remembered, so undoing a change has its verdict at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "play/hole_search.h"

namespace wren {

class BackgroundSearch {
 public:
  // `news` is called, on another thread, when the result for the layout given last is found, and
  // when it has been sought for `patience` seconds without one (see Overdue). The search is spread
  // over `workers` threads.
  explicit BackgroundSearch(std::function<void()> news = {}, double patience = 0.15,
                            int workers = MachineWorkers());
  ~BackgroundSearch();
  BackgroundSearch(const BackgroundSearch&) = delete;
  BackgroundSearch& operator=(const BackgroundSearch&) = delete;

  // The layout whose result is wanted now.
  void Search(const HoleLayout& layout);
  // The result for the layout given last, once it is found.
  std::optional<HoleSearchResult> Found();
  // Whether the result for the layout given last has been sought for the patience or longer.
  bool Overdue();
  // Waits until the result for the layout given last is found.
  HoleSearchResult WaitForResult();

 private:
  static constexpr size_t kRemembered = 64;
  using Clock = std::chrono::steady_clock;

  void Work();
  void Watch();
  const HoleSearchResult* Remembered(const HoleLayout& layout) const;
  void Tell() const {
    if (news_) news_();
  }

  const std::function<void()> news_;
  const Clock::duration patience_;
  const int workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  HoleLayout wanted_;
  uint64_t wanted_number_ = 0;   // counts the layouts given
  Clock::time_point wanted_at_;  // when the layout given last was given
  uint64_t found_number_ = 0;    // the layout whose result `found_` holds
  uint64_t overdue_number_ = 0;  // the last layout sought for the patience without a result
  HoleSearchResult found_;
  std::deque<std::pair<HoleLayout, HoleSearchResult>> remembered_;
  std::atomic<bool> give_up_{false};
  bool quitting_ = false;
  // Last: they start once everything above is ready.
  std::thread worker_;
  std::thread watcher_;  // tells when the patience is over
};

}  // namespace wren
