/*
 * Parses the port's command line into Options one argument at a time and checks each value as it
 * is taken. Options that take a value use the `value` lambda, which moves the shared index past
 * the value so the loop skips it. The first error stops parsing with a one-line message, and later
 * arguments go unchecked. After the loop, the options that choose what to play are checked so that
 * at most one is given.
 */
#include "app/options.h"

#include <cctype>
#include <cstdlib>

namespace wren {

bool IsTimeText(const std::string& text) {
  // The shape is checked first: exactly eight characters with colons at 2 and 5, so "7:05:00"
  // fails before any digit is read.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  // All six positions are digits by now, so stoi cannot throw; "23:59:59" passes and "24:00:00"
  // fails on the hour.
  return std::stoi(text.substr(0, 2)) < 24 && std::stoi(text.substr(3, 2)) < 60 &&
         std::stoi(text.substr(6, 2)) < 60;
}

namespace {
bool ParseNumber(const std::string& text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // end must land on the terminating null, so trailing text such as "250us" is refused; an empty
  // text is refused on its own, since strtod would give 0 for it.
  return !text.empty() && end && *end == '\0' && value >= low && value <= high;
}
}  // namespace

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // The lambda captures i by reference, and its increment consumes the value.
    auto value = [&](std::string& out) {
      // For example, "--dir" given as the last argument fails here.
      if (i + 1 >= arguments.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    auto optional_value = [&](std::optional<std::string>& out) {
      std::string text;
      if (!value(text)) return false;
      out = text;
      return true;
    };
    std::string text;
    double number = 0;
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--fullscreen") {
      options.fullscreen = true;
    } else if (name == "--dir") {
      if (!optional_value(options.directory)) return false;
    } else if (name == "--frontend") {
      if (!value(options.frontend)) return false;
      if (options.frontend != "window" && options.frontend != "terminal" && options.frontend != "headless") {
        error = "unknown frontend '" + options.frontend + "' (window, terminal or headless)";
        return false;
      }
    } else if (name == "--pace") {
      if (!value(text)) return false;
      if (!ParseNumber(text, 0, 1e6, options.pace_microseconds)) {
        error = "--pace takes a number of microseconds from 0 to 1000000";
        return false;
      }
    } else if (name == "--scale") {
      if (!value(text)) return false;
      // "2.5" is in range but fails the comparison with its truncation, so only whole numbers
      // pass.
      if (!ParseNumber(text, 1, 16, number) || number != static_cast<int>(number)) {
        error = "--scale takes a whole number from 1 to 16";
        return false;
      }
      options.scale = static_cast<int>(number);
    } else if (name == "--volume") {
      if (!value(text)) return false;
      if (!ParseNumber(text, 0, 100, number) || number != static_cast<int>(number)) {
        error = "--volume takes a whole number from 0 (silent) to 100";
        return false;
      }
      options.volume = static_cast<int>(number);
    } else if (name == "--palette") {
      if (!value(text)) return false;
      if (text != "classic" && text != "clear") {
        error = "--palette takes classic or clear";
        return false;
      }
      // Only "clear" selects kClearPalette, and a later --palette replaces an earlier one.
      options.palette = text == "clear" ? kClearPalette : kClassicPalette;
    } else if (name == "--clock") {
      if (!optional_value(options.clock)) return false;
      // The dereference is sound because optional_value has just set the clock.
      if (!IsTimeText(*options.clock)) {
        error = "--clock takes a time of day as HH:MM:SS";
        return false;
      }
    } else if (name == "--keys") {
      if (!optional_value(options.keys_file)) return false;
    } else if (name == "--record") {
      if (!optional_value(options.record_file)) return false;
    } else if (name == "--dump-text") {
      if (!optional_value(options.dump_text)) return false;
    } else if (name == "--dump-png") {
      if (!optional_value(options.dump_png)) return false;
    } else if (name == "--dump-sound") {
      if (!optional_value(options.dump_sound)) return false;
    } else if (name == "--edit") {
      if (!optional_value(options.edit_file)) return false;
    } else if (name == "--hole") {
      if (!optional_value(options.hole_file)) return false;
    } else if (name == "--daily") {
      options.daily = true;
      // The date is optional: a next argument that is not an option is it.
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) options.daily_date = arguments[++i];
    } else {
      error = "unknown option '" + name + "'";
      return false;
    }
  }
  // Each option counts once however often it is given, so --hole given twice passes and the last
  // file wins.
  const int games = (options.edit_file ? 1 : 0) + (options.hole_file ? 1 : 0) + (options.daily ? 1 : 0);
  if (games > 1) {
    error = "--edit, --hole and --daily each choose what to play: give one of them";
    return false;
  }
  return true;
}

}  // namespace wren
