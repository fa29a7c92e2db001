/*
 * Supplies the Compression pair for links as raw deflate at best compression. Expand refuses
 * output past a limit, a stream that does not finish, and trailing bytes.
 */
#include "host/zlib_compression.h"

#include <zlib.h>

namespace wren {

namespace {

// Raw deflate: no zlib header or checksum, the fewest bytes for a link.
constexpr int kRawWindowBits = -15;

std::string Compress(std::string_view bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, 9, Z_DEFAULT_STRATEGY);
  // deflateBound leaves room for the whole output, so the single Z_FINISH call completes the
  // stream.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

std::optional<std::string> Expand(std::string_view packed, size_t limit) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string bytes;
  char buffer[4096];
  int status = Z_OK;
  // Each pass inflates into the 4096-byte buffer. Z_OK means more may follow; stream end, an error
  // or no progress stops the loop.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    bytes.append(buffer, sizeof buffer - stream.avail_out);
    // Passing the limit turns the status into something other than Z_STREAM_END, so the result is
    // refused after at most one buffer beyond the limit.
    if (bytes.size() > limit) status = Z_MEM_ERROR;
  }
  // Bytes after the end of the stream are no part of a link either.
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return bytes;
}

}  // namespace

Compression ZlibCompression() {
  return {Compress, Expand};
}

}  // namespace wren
