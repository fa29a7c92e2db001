/*
 * Searches hole layouts on a worker thread while a watcher thread times each request. Search
 * numbers every request and may answer at once from a short list of remembered results. The worker
 * searches only the latest request and drops any search a newer one interrupts. The watcher flags
 * a request still unanswered once the patience has passed.
 */
#include "editor/background_search.h"

#include <algorithm>

namespace wren {

// Patience is given in seconds and converted to the clock's own duration.
BackgroundSearch::BackgroundSearch(std::function<void()> news, double patience, int workers)
    : news_(std::move(news)),
      patience_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(patience))),
      workers_(workers),
      worker_([this] { Work(); }),
      watcher_([this] { Watch(); }) {}

BackgroundSearch::~BackgroundSearch() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    // Raising give_up_ too lets a search under way stop, so worker_ can be joined.
    give_up_ = true;
  }
  changed_.notify_all();
  worker_.join();
  watcher_.join();
}

// Callers hold mutex_, since Work changes the list.
const HoleSearchResult* BackgroundSearch::Remembered(const HoleLayout& layout) const {
  const auto found = std::find_if(remembered_.begin(), remembered_.end(),
                                  [&](const auto& entry) { return entry.first == layout; });
  return found == remembered_.end() ? nullptr : &found->second;
}

// Each call takes a new number: a remembered layout makes found_number_ equal to it at once, so
// the worker sees nothing to do and Found returns the answer.
void BackgroundSearch::Search(const HoleLayout& layout) {
  {
    std::lock_guard lock(mutex_);
    ++wanted_number_;
    wanted_at_ = Clock::now();
    if (const HoleSearchResult* known = Remembered(layout)) {
      found_ = *known;
      found_number_ = wanted_number_;
    } else {
      wanted_ = layout;
    }
    // Whatever runs now is for an older layout.
    give_up_ = true;
  }
  changed_.notify_all();
}

std::optional<HoleSearchResult> BackgroundSearch::Found() {
  std::lock_guard lock(mutex_);
  // A result for an older request is never returned.
  if (found_number_ != wanted_number_) return std::nullopt;
  return found_;
}

bool BackgroundSearch::Overdue() {
  std::lock_guard lock(mutex_);
  return found_number_ != wanted_number_ && overdue_number_ == wanted_number_;
}

HoleSearchResult BackgroundSearch::WaitForResult() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return found_number_ == wanted_number_; });
  return found_;
}

void BackgroundSearch::Work() {
  // Kept from one layout to the next: after a change only the places near it are searched again.
  HoleSearcher searcher(true, workers_);
  std::unique_lock lock(mutex_);
  uint64_t searched = 0;  // the last layout taken up, found or given up
  for (;;) {
    changed_.wait(
        lock, [&] { return quitting_ || (wanted_number_ != searched && found_number_ != wanted_number_); });
    if (quitting_) return;
    searched = wanted_number_;
    const HoleLayout layout = wanted_;
    give_up_ = false;
    lock.unlock();
    // The search runs without the lock, so Search and Found are not held up meanwhile.
    const HoleSearchResult result = searcher.Search(layout, false, &give_up_);
    lock.lock();
    // A given-up search is dropped; the wait then takes up whatever request is newest.
    if (!result.complete) continue;
    remembered_.emplace_back(layout, result);
    if (remembered_.size() > kRemembered) remembered_.pop_front();
    // A result for a layout already replaced is remembered only.
    if (searched == wanted_number_) {
      found_ = result;
      found_number_ = searched;
      changed_.notify_all();
      // Tell runs without mutex_, so it may call back into members that lock it.
      lock.unlock();
      Tell();
      lock.lock();
    }
  }
}

void BackgroundSearch::Watch() {
  std::unique_lock lock(mutex_);
  uint64_t watched = 0;
  for (;;) {
    changed_.wait(lock, [&] { return quitting_ || wanted_number_ != watched; });
    if (quitting_) return;
    watched = wanted_number_;
    // For example, with a patience of 0.5 s, a request neither answered nor replaced 0.5 s after
    // it was made becomes overdue.
    const bool settled = changed_.wait_until(lock, wanted_at_ + patience_, [&] {
      return quitting_ || wanted_number_ != watched || found_number_ == watched;
    });
    if (settled) continue;
    overdue_number_ = watched;
    lock.unlock();
    Tell();
    lock.lock();
  }
}

}  // namespace wren
