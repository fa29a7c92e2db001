// Raw deflate for links in the page, by the browser's own CompressionStream and
// DecompressionStream (awaited under ASYNCIFY): nothing more to download.
#pragma once

#include "sharing/hole_links.h"

namespace wren {

Compression WebCompression();

}  // namespace wren
