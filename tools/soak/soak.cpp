// The soak run: a thousand games on the fixture course, each driven by a random key script from a
// fixed seed (sensible answers, aiming, strikes, the boss screen, junk keys), all in one process.
// Every game must end cleanly when its keys are used up or by its own choice: no crash, no failure,
// no hang (the watched frontend bounds the work between two keys, a watchdog thread the time of a
// game), the course display never scrolls, the score board file always reads back, and the memory
// stays flat. Prints the figures; exits non-zero at the first fault.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "host/disk_file_store.h"
#include "platform/failure.h"
#include "platform/key_script.h"
#include "scoring/hall_of_fame.h"
#include "shell/main_sequence.h"
#include "support/fixture_course.h"
#include "support/harness.h"
#include "support/watched_frontend.h"

namespace {

using namespace wren;

// A random key script of about `length` keys: the set-up answered sensibly or not, then play.
class ScriptMaker {
 public:
  explicit ScriptMaker(uint32_t seed) : random_(seed) {}

  // Half the games are played sensibly (good answers, mostly the fixture's hole in one, aiming
  // that is taken back), so that rounds reach the hall of fame and the play-again questions; the
  // other half press anything.
  std::string Make(size_t length) {
    sensible_ = Below(2) == 0;
    std::string keys;
    keys += Pick({"x", " ", "\n", std::string_view("\0\x48", 2)});  // the key that ends the title screen
    keys += Answer({"Y", "N", "y", "", "maybe", "Y,N"});
    keys += Answer({"1", "2", "C", "1", "2", "C", "3", "c"});
    const int players = 1 + Below(3);
    keys += sensible_ ? Answer({std::to_string(players)})
                      : Answer({"1", "2", "3", "4", "10", "0", "-3", "two", "1.5", "&H2", "1E1"});
    for (int i = 0; i < (sensible_ ? players : 4); ++i) keys += Name() + "\n";
    while (keys.size() < length) keys += sensible_ ? SensibleEvent() : AnyEvent();
    return keys;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  std::string Pick(std::initializer_list<std::string_view> texts) {
    return std::string(*(texts.begin() + Below(static_cast<int>(texts.size()))));
  }
  // The first text is a good answer; a sensible player gives it, others pick any.
  std::string Answer(std::initializer_list<std::string_view> texts) {
    std::string answer = sensible_ ? std::string(*texts.begin()) : Pick(texts);
    if (Below(8) == 0) answer = Junk(3) + "\n" + answer;  // a wrong answer first: asked again
    return answer + "\n";
  }
  std::string Junk(int most) {
    std::string junk;
    for (int i = Below(most) + 1; i > 0; --i) {
      const char c = static_cast<char>(Below(256));
      junk += c;
      if (c == 0) junk += static_cast<char>(Below(256));
    }
    return junk;
  }
  // Keys the shot entry ignores: neither digits nor aiming, nor the space bar or "q".
  std::string Ignored() {
    std::string junk = Junk(3);
    for (char& c : junk) {
      if ((c >= '0' && c <= '9') || c == ',' || c == '.' || c == ' ' || c == 'q') c = '%';
    }
    return junk;
  }
  // A name the set-up may refuse is followed, for a sensible player, by one it takes.
  std::string Name() {
    std::string name = AnyName();
    if (sensible_ && (name.find(',') != std::string::npos || name.starts_with('"') || name == "endofscore")) {
      name += "\nNAME" + std::to_string(Below(100));
    }
    return name;
  }
  std::string AnyName() {
    switch (Below(8)) {
      case 0:
        return std::string(static_cast<size_t>(60 + Below(30)), static_cast<char>('A' + Below(26)));
      case 1:
        return "\"QUOTE";
      case 2:
        return "endofscore";
      case 3:
        return "AB\bC\b\bD";
      default: {
        std::string name;
        for (int i = Below(10) + 1; i > 0; --i) name += static_cast<char>(32 + Below(95));
        return name;
      }
    }
  }
  // Never a strike but the hole in one, so that every hole is finished.
  std::string SensibleEvent() {
    const int roll = Below(100);
    if (roll < 82) return "1";  // the fixture's hole in one; any key ends a score card
    // Aiming taken back; the "x" ends a score card that would otherwise take the first aiming key.
    if (roll < 88) return Below(2) ? "x.," : "x,..,";
    if (roll < 92) return " " + Ignored() + "r";  // the boss screen
    if (roll < 97) return Ignored();
    return Pick({"Y\n", "N\n", "Y\nY\n", "Y\nN\n"});
  }
  std::string AnyEvent() {
    const int roll = Below(100);
    if (roll < 40) return "1";
    if (roll < 55) return std::string(1, static_cast<char>('0' + Below(10)));
    if (roll < 68) return std::string(static_cast<size_t>(Below(4) + 1), Below(2) ? '.' : ',');
    if (roll < 73) return "x";
    if (roll < 76) return " " + Junk(3) + "r";
    if (roll < 86) return Junk(4);
    if (roll < 94) return Pick({"Y\n", "N\n", "Y\nY\n", "Y\nN\n", "N\nN\n"});
    if (roll < 95) return "q";
    return "x1";
  }

  bool sensible_ = false;
  std::mt19937 random_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string current_script;  // kept for the message when a game fails

// The failing game's keys go to soak-failure.keys, to be replayed with wren-golf --keys on the
// fixture course.
[[noreturn]] void Fail(int game, const std::string& what) {
  std::fprintf(stderr, "soak: game %d: %s\n", game, what.c_str());
  std::ofstream("soak-failure.keys", std::ios::binary) << current_script;
  std::fprintf(stderr, "soak: its keys are in soak-failure.keys\n");
  std::exit(1);
}

// The board the game left reads back: well-formed lines, and as the next update reads it.
void CheckBoard(const std::filesystem::path& dir, int game) {
  std::ifstream in(dir / "FAMEBRD.DAT", std::ios::binary);
  if (!in) return;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string fault = test::ScoreBoardFault(bytes);
  if (!fault.empty()) Fail(game, "FAMEBRD.DAT: " + fault);
  HeadlessFrontend frontend;
  DiskFileStore console_files;
  Console console(frontend, console_files);
  console.SetWorkingDirectory(dir);
  Game g(console);
  ClearBoard(g);
  try {
    const int k = ReadBoard(g);
    if (k > 14) Fail(game, "FAMEBRD.DAT holds " + std::to_string(k - 1) + " entries");
  } catch (const GameFailure& failure) {
    Fail(game, std::string("FAMEBRD.DAT does not read back: ") + failure.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int games = 1000;
  uint32_t seed = 1;
  size_t length = 400;
  int dump_game = 0;  // --dump N FILE: writes the keys of game N to FILE
  std::string dump_file;
  constexpr const char* kUsage =
      "usage: wren-soak [--games N] [--seed S] [--keys LENGTH] [--dump GAME FILE] [--help]\n";
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const int values = option == "--help" ? 0 : option == "--dump" ? 2 : 1;
    if (option == "--help") {
      std::printf("%s", kUsage);
      std::printf(
          "Plays games from random key scripts on a small course, all in one process, and fails\n"
          "at the first game that crashes, fails, hangs or leaves a board that does not read back.\n");
      return 0;
    }
    if (i + values >= argc) {
      std::fprintf(stderr, "wren-soak: %s needs %d value(s)\n%s", option.c_str(), values, kUsage);
      return 2;
    }
    if (option == "--games") {
      games = std::atoi(argv[i + 1]);
    } else if (option == "--seed") {
      seed = static_cast<uint32_t>(std::atol(argv[i + 1]));
    } else if (option == "--keys") {
      length = static_cast<size_t>(std::atol(argv[i + 1]));
    } else if (option == "--dump") {
      dump_game = std::atoi(argv[i + 1]);
      dump_file = argv[i + 2];
    } else {
      std::fprintf(stderr, "wren-soak: unknown option %s\n%s", option.c_str(), kUsage);
      return 2;
    }
    i += values;
  }

  const test::TempDir dir;
  test::WriteFixtureCourse(dir.path());
  ScriptMaker maker(seed);

  // The watchdog: a game that takes more than this much real time (not keys) is a hang the frontend
  // could not see, such as a loop that neither draws nor pauses.
  std::atomic<int> current{0};
  std::atomic<long> started_ms{0};
  std::atomic<bool> done{false};
  const auto now_ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (!done && now_ms() - started_ms > 60000) {
        std::fprintf(stderr, "soak: game %d: hang: still running after 60 s\n", current.load());
        std::_Exit(1);
      }
    }
  });

  long frontend_calls = 0, hall_of_fame = 0, quits = 0, warm_kib = 0;
  size_t keys_total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 1; n <= games; ++n) {
    const std::string script = maker.Make(length);
    current_script = script;
    if (n == dump_game) std::ofstream(dump_file, std::ios::binary) << script;
    keys_total += script.size();
    const std::string board_before = test::TempDir::ReadFile(dir.path() / "FAMEBRD.DAT");
    current = n;
    started_ms = now_ms();
    {
      test::WatchedFrontend frontend;
      DiskFileStore console_files;
      Console console(frontend, console_files);
      console.SetWorkingDirectory(dir.path());
      console.SetKeyScript(ParseKeyScript(script));
      frontend.Watch(console);
      Game g(console);
      try {
        RunGame(g);
        ++quits;
      } catch (const GameExit& exit) {
        if (exit.status != 0) Fail(n, "ended with status " + std::to_string(exit.status));
      } catch (const GameFailure& failure) {
        Fail(n, std::string("the game ended in a failure: ") + failure.what());
      } catch (const test::GameFault& fault) {
        Fail(n, fault.what);
      }
      frontend_calls += frontend.calls();
    }
    if (test::TempDir::ReadFile(dir.path() / "FAMEBRD.DAT") != board_before) ++hall_of_fame;
    CheckBoard(dir.path(), n);
    if (n == 10) warm_kib = ResidentKiB();
  }
  done = true;
  watchdog.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long end_kib = ResidentKiB();
  std::printf(
      "soak: %d games (seed %u, %zu keys), %.1f s; %ld reached the hall of fame, %ld ended by choice\n",
      games, seed, keys_total, seconds, hall_of_fame, quits);
  std::printf(
      "soak: %ld frontend calls; resident memory %ld KiB after game 10, %ld KiB at the end, peak %ld KiB\n",
      frontend_calls, warm_kib, end_kib, PeakKiB());
  // Flat: whatever a game allocates is given back; a leak of even a few hundred bytes a game would
  // show over a thousand games.
  // Under AddressSanitizer freed memory is held back on purpose, and its leak checker does this job.
  if (!kUnderAddressSanitizer && games > 10 && end_kib - warm_kib > 1024)
    Fail(games, "memory grew by " + std::to_string(end_kib - warm_kib) + " KiB");
  std::printf("soak: all games ended cleanly\n");
  return 0;
}
