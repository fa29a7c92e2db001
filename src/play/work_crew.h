// Threads that share out the items of one job at a time, so that a search uses every core of the
// machine. The thread that hands out a job works on it too: a crew of one is that thread alone, and
// a job never waits for a helper that is slow to wake.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wren {

// How many threads the machine runs at once: the workers a crew has unless told otherwise.
int MachineWorkers();

class WorkCrew {
 public:
  // `workers` counts the calling thread; a machine that cannot start a thread gets fewer.
  explicit WorkCrew(int workers);
  ~WorkCrew();
  WorkCrew(const WorkCrew&) = delete;
  WorkCrew& operator=(const WorkCrew&) = delete;

  int workers() const { return static_cast<int>(helpers_.size()) + 1; }

  // Calls work(worker, item) once for every item below `count`, each on one worker (0 is the
  // calling thread, the helpers 1 and up), and returns once all of them are done.
  void Run(size_t count, const std::function<void(int worker, size_t item)>& work);

 private:
  void Help(int worker);
  void Share(int worker, const std::function<void(int, size_t)>& work);

  std::mutex mutex_;
  std::condition_variable job_given_, job_done_;
  const std::function<void(int, size_t)>* work_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
  uint64_t job_ = 0;   // counts the jobs handed out
  bool open_ = false;  // helpers may still join the current job
  int joined_ = 0;     // helpers working on it
  bool quitting_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace wren
