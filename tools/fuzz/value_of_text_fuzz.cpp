// The value of a text: any bytes give a finite number, and the printed form of a whole number reads
// back as the same number.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/numbers.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  wren::fuzz::AnswerHelp(
      *argc, *argv, "Reads any bytes as a number: always finite, and a printed whole number reads back.");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wren;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = ValueOfText(text);
  fuzz::Expect(std::isfinite(value), "ValueOfText gave a number that is not finite");
  const int rounded = Round(value);
  const double floor = Floor(value);
  fuzz::Expect(floor <= value && value - floor <= 1, "Floor is not below the value");
  if (value == std::floor(value) && std::fabs(value) < 1e9) {
    fuzz::Expect(ValueOfText(NumberText(value)) == value,
                 "a whole number does not read back from its printed form");
    fuzz::Expect(rounded == static_cast<int>(value), "Round changed a whole number");
  }
  return 0;
}
