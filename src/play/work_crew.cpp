/*
 * Runs the items of one job at a time across helper threads and the caller. Run publishes the job
 * under the mutex, each thread claims item numbers from a shared atomic counter, and Run returns
 * only after every helper that joined has finished. Worker 0 is the caller.
 */
#include "play/work_crew.h"

#include <algorithm>
#include <system_error>

namespace wren {

int MachineWorkers() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

WorkCrew::WorkCrew(int workers) {
  // The caller is worker 0, so 4 workers start helpers 1 to 3.
  for (int worker = 1; worker < workers; ++worker) {
    try {
      helpers_.emplace_back([this, worker] { Help(worker); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had (a web page has none): fewer hands
    }
  }
}

WorkCrew::~WorkCrew() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  job_given_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void WorkCrew::Run(size_t count, const std::function<void(int, size_t)>& work) {
  if (helpers_.empty() || count <= 1) {
    for (size_t item = 0; item < count; ++item) work(0, item);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    open_ = true;
    ++job_;
  }
  job_given_.notify_all();
  Share(0, work);
  std::unique_lock lock(mutex_);
  // Every item is taken: a helper that has not woken yet is not waited for.
  open_ = false;
  // work_ points at the caller's function, so Run must not return while a joined helper may still
  // call it.
  job_done_.wait(lock, [this] { return joined_ == 0; });
  work_ = nullptr;
}

void WorkCrew::Help(int worker) {
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    job_given_.wait(lock, [&] { return quitting_ || job_ != seen; });
    if (quitting_) return;
    seen = job_;
    // A helper waking after Run closed the job skips it, having noted its number so it does not
    // wake for it again.
    if (!open_) continue;
    ++joined_;
    const std::function<void(int, size_t)>& work = *work_;
    lock.unlock();
    Share(worker, work);
    lock.lock();
    if (--joined_ == 0) job_done_.notify_one();
  }
}

void WorkCrew::Share(int worker, const std::function<void(int, size_t)>& work) {
  for (size_t item; (item = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) work(worker, item);
}

}  // namespace wren
