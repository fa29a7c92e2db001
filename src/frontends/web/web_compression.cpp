#include "frontends/web/web_compression.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The bytes through the browser's stream, or null when it fails (a stream cut short or followed by
// more bytes) or gives more than `limit`; the length in `out_size`, the bytes malloc'ed.
EM_ASYNC_JS(char*, wren_web_deflate, (const char* data, int size, int expand, int limit, int* out_size), {
  try {
    const input = HEAPU8.slice(data, data + size);
    const through = expand ? new DecompressionStream('deflate-raw') : new CompressionStream('deflate-raw');
    const reader = new Blob([input]).stream().pipeThrough(through).getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const part = await reader.read();
      if (part.done) break;
      total += part.value.length;
      if (total > limit) {
        reader.cancel();
        return 0;
      }
      chunks.push(part.value);
    }
    const out = _malloc(total + 1);
    let at = out;
    for (const chunk of chunks) {
      HEAPU8.set(chunk, at);
      at += chunk.length;
    }
    HEAP32[out_size >> 2] = total;
    return out;
  } catch (e) {
    return 0;
  }
});

std::optional<std::string> Through(std::string_view bytes, bool expand, size_t limit) {
  int size = 0;
  char* out = wren_web_deflate(bytes.data(), static_cast<int>(bytes.size()), expand ? 1 : 0,
                               static_cast<int>(limit), &size);
  if (!out) return std::nullopt;
  std::string result(out, static_cast<size_t>(size));
  std::free(out);
  return result;
}

}  // namespace

namespace wren {

Compression WebCompression() {
  return {[](std::string_view bytes) { return Through(bytes, false, 1 << 24).value_or(""); },
          [](std::string_view packed, size_t limit) { return Through(packed, true, limit); }};
}

}  // namespace wren
