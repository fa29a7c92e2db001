/*
 * Supplies the host's local time of day as "HH:MM:SS", which is the default every frontend
 * reports.
 */
#include "platform/frontend.h"

#include <ctime>

namespace wren {

std::string LocalTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills our own struct instead of a shared static one.
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

std::string Frontend::TimeOfDay() {
  return LocalTimeOfDay();
}

}  // namespace wren
