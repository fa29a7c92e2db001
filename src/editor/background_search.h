// The editor's searches, on a thread of their own, so that no key ever waits for one: the layout
// given last is searched, and a search of an older one still running gives up. Layouts searched
// lately are remembered, so undoing a change has its verdict at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "play/hole_search.h"

namespace wren {

class BackgroundSearch {
 public:
  BackgroundSearch();
  ~BackgroundSearch();
  BackgroundSearch(const BackgroundSearch&) = delete;
  BackgroundSearch& operator=(const BackgroundSearch&) = delete;

  // The layout whose result is wanted now.
  void Search(const HoleLayout& layout);
  // The result for the layout given last, once it is found.
  std::optional<HoleSearchResult> Found();
  // Waits until the result for the layout given last is found.
  HoleSearchResult WaitForResult();

 private:
  static constexpr size_t kRemembered = 64;

  void Work();
  const HoleSearchResult* Remembered(const HoleLayout& layout) const;

  std::mutex mutex_;
  std::condition_variable changed_;
  HoleLayout wanted_;
  uint64_t wanted_number_ = 0;  // counts the layouts given
  uint64_t found_number_ = 0;   // the layout whose result `found_` holds
  HoleSearchResult found_;
  std::deque<std::pair<HoleLayout, HoleSearchResult>> remembered_;
  std::atomic<bool> give_up_{false};
  bool quitting_ = false;
  std::thread worker_;  // last: it starts once everything above is ready
};

}  // namespace wren
