// Where the game's page is served, which the links the game makes point at.
#pragma once

#include <string>

namespace wren {

// Where scripts/web serve puts the page.
constexpr const char* kDefaultPageAddress = "http://127.0.0.1:8000/";

// $WREN_GOLF_PAGE when it is an http or https address of printable characters without blanks,
// else kDefaultPageAddress.
std::string PageAddress();
bool IsPageAddress(const std::string& text);

}  // namespace wren
