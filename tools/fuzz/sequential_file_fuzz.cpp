// The sequential file's item reader: any file read item by item, texts and numbers in an order
// the input chooses, ends in a clear failure or at the end of the file, and never runs backwards.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/failure.h"
#include "platform/sequential_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(
      *argc, *argv, "Reads any file item by item: a clear failure or the end of the file, never backwards.");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  FuzzedDataProvider input(data, size);
  const auto order = input.ConsumeIntegral<uint32_t>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  SequentialFile file;
  file.Open("ITEMS.DAT", FileMode::Input, bytes);
  int items = 0;
  int last_line = 1;
  try {
    while (!file.AtEnd()) {
      fuzz::Expect(++items <= static_cast<int>(bytes.size()) + 1, "more items than bytes");
      if (order >> (items % 32) & 1) {
        const std::string text = file.ReadText();
        fuzz::Expect(text.size() <= bytes.size(), "a text longer than the file");
      } else {
        fuzz::Expect(std::isfinite(file.ReadNumber()), "a number that is not finite");
      }
      fuzz::Expect(file.line() >= last_line && file.item_line() >= 1 && file.item_line() <= file.line(),
                   "the reader's line ran backwards");
      last_line = file.line();
    }
  } catch (const GameFailure& failure) {
    fuzz::Expect(std::string(failure.what()).starts_with("ITEMS.DAT line "),
                 "a failure that does not name the file");
  }
  file.Close();
  return 0;
}
