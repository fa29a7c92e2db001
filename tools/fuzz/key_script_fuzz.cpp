// Key scripts: any bytes read as keys, and a recording of those keys reads back as the same keys
// with the same clock and hole files.
#include <cstdint>
#include <string_view>

#include "app/options.h"
#include "fuzz_support.h"
#include "host/key_files.h"
#include "platform/key_script.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(
      *argc, *argv, "Reads any bytes as a key script, and checks that its recording reads back the same.");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const KeyScript script = ReadKeyScript(bytes);
  fuzz::Expect(script.keys.size() <= size, "more keys than bytes");
  // Only a script with a clock that reads as a time and no fault goes on to be recorded, because
  // the clock itself is handed to ReplayHeader; anything else has already passed the key count
  // check above.
  if (!script.clock || !IsTimeText(*script.clock) || !script.fault.empty()) return 0;

  const std::string path = (fuzz::WorkDir().path() / "recording.keys").string();
  std::string error;
  {
    // The recording lives only inside this block, so it is ended before recording.keys is read
    // back below.
    auto recording = KeyRecording::Create(path, ReplayHeader(*script.clock, script.holes), error);
    fuzz::Expect(recording != nullptr, "cannot record: " + error);
    for (const Key& key : script.keys) recording->Add(key);
  }
  const KeyScript again = ReadKeyScript(fuzz::WorkDir().Read("recording.keys"));
  // Both clocks are optionals here, so this also holds when neither side is set, though the guard
  // above ensures the original is set.
  fuzz::Expect(again.clock == script.clock, "the recording's clock changed");
  fuzz::Expect(again.format == kReplayFormat && again.fault.empty(), "the recording's header does not read");
  // An empty list is written as none at all.
  const bool listed = script.holes && !script.holes->empty();
  fuzz::Expect(listed ? again.holes == script.holes : !again.holes, "the recording's hole files changed");
  fuzz::Expect(again.keys.size() == script.keys.size(), "the recording has another number of keys");
  // Only character and scan are compared for each key; the count check above keeps both indexes in
  // range.
  for (size_t i = 0; i < again.keys.size(); ++i) {
    fuzz::Expect(
        again.keys[i].character == script.keys[i].character && again.keys[i].scan == script.keys[i].scan,
        "key " + std::to_string(i) + " of the recording changed");
  }
  return 0;
}
