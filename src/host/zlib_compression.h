// Raw deflate for links, by the host's zlib.
#pragma once

#include "sharing/hole_links.h"

namespace wren {

Compression ZlibCompression();

}  // namespace wren
