/*
 * Decodes one zip entry's compressed bytes into a sink, choosing the decoder by method number.
 * Stored data is copied through unchanged. Deflate, bzip2, XZ and zip-style LZMA share run_stream,
 * which owns the read, step and emit loop, while each codec supplies a step lambda that drives its
 * library's stream state. Zstandard has its own loop, and Deflate64 goes to inflate64. Every
 * decoder reads from a ByteSource until it returns 0, hands each non-empty output chunk to the
 * ByteSink, and stops at the first sink or decoder error, returning its text.
 */
#include "commands/filesystem/zip_codecs.hpp"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "commands/filesystem/deflate64.hpp"
#include "commands/filesystem/zip_reader.hpp"

namespace tavin {
namespace {

// Size of each input and output buffer, so one source read or one decoder pass handles at most 64
// KiB.
constexpr std::size_t kChunk = 65536;
// Shared text for input that ends before the decoder reaches its stream end. lzma_message also
// uses it for LZMA_BUF_ERROR.
constexpr const char* kTruncated = "unexpected end of compressed data";
// Far above what any XZ preset needs (64 MiB dictionaries), far below the 4 GiB a hostile
// header may ask for.
constexpr std::uint64_t kXzMemoryLimit = std::uint64_t{1} << 30;

using Result = std::expected<void, std::string>;

// One input buffer for source reads and one output buffer for decoder results. They are allocated
// once per entry and reused by every step.
struct Buffers {
  std::vector<std::uint8_t> in = std::vector<std::uint8_t>(kChunk);
  std::vector<std::uint8_t> out = std::vector<std::uint8_t>(kChunk);
};

// Drops empty chunks, so a sink is only called with data even when a step produced nothing.
Result emit(const ByteSink& output, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  return output(std::span<const std::uint8_t>(data, size));
}

// Stored entries have no end marker, so the source's own end (a read of 0) is the normal finish.
// The length limit comes from the source.
Result copy_stored(ByteSource& input, const ByteSink& output) {
  std::vector<std::uint8_t> buffer(kChunk);
  for (;;) {
    auto got = input.read(buffer);
    if (!got) return std::unexpected(got.error());
    if (*got == 0) return {};
    if (auto r = emit(output, buffer.data(), *got); !r) return r;
  }
}

// The zlib, libbzip2 and liblzma stream loops have one shape: feed input while the decoder
// wants it, pass on what it produced, stop at its stream end; an input that runs out while the
// decoder can make no more progress is truncated.
template <class Step>
Result run_stream(ByteSource& input, const ByteSink& output, Buffers& b, Step step) {
  // The unconsumed rest of b.in carries over between steps. The source is read again only once the
  // decoder has taken all of it.
  std::size_t in_left = 0;
  const std::uint8_t* in_next = b.in.data();
  bool input_end = false;
  for (;;) {
    // After input_end is set, no more reads happen, but steps keep running with empty input so the
    // decoder can flush what it still holds.
    if (in_left == 0 && !input_end) {
      auto got = input.read(b.in);
      if (!got) return std::unexpected(got.error());
      in_next = b.in.data();
      in_left = *got;
      input_end = *got == 0;
    }
    std::size_t out_size = 0;
    // Step contract: it consumes from next and left and updates both, writes up to out_cap bytes
    // and sets out_size. It returns true at stream end, false to continue, or an error.
    auto outcome = step(in_next, in_left, input_end, b.out.data(), b.out.size(), out_size);
    // Output is emitted before the outcome is checked, so bytes decoded just before an error or
    // the stream end still reach the sink, in order.
    if (auto r = emit(output, b.out.data(), out_size); !r) return r;
    if (!outcome) return std::unexpected(outcome.error());
    if (*outcome) return {};
    // Truncated means the source has ended, all input is consumed and this pass produced nothing.
    // If a pass still produced output, another pass runs, because the decoder may hold more.
    if (input_end && in_left == 0 && out_size == 0) return std::unexpected(kTruncated);
  }
}

Result inflate_deflate(ByteSource& input, const ByteSink& output) {
  z_stream z{};
  // Negative window bits make zlib expect raw deflate data, with no zlib header or trailer, which
  // is how zip stores it.
  if (::inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::unexpected("cannot start the inflater");
  // Calls inflateEnd on z on every return path, including errors reported through run_stream.
  std::unique_ptr<z_stream, decltype(&::inflateEnd)> guard(&z, &::inflateEnd);
  Buffers b;
  return run_stream(
      input, output, b,
      [&](const std::uint8_t*& next, std::size_t& left, bool, std::uint8_t* out,
          std::size_t out_cap, std::size_t& produced) -> std::expected<bool, std::string> {
        z.next_in = const_cast<Bytef*>(next);
        z.avail_in = static_cast<uInt>(left);
        z.next_out = out;
        z.avail_out = static_cast<uInt>(out_cap);
        const int ret = ::inflate(&z, Z_NO_FLUSH);
        // Output size comes from how far avail_out dropped. For example, out_cap 65536 and
        // avail_out 65000 after inflate give 536 bytes.
        produced = out_cap - z.avail_out;
        // The advanced pointer and remaining count go back to run_stream, so the next pass
        // continues where zlib stopped.
        next = z.next_in;
        left = z.avail_in;
        if (ret == Z_STREAM_END) return true;
        // Z_BUF_ERROR means no progress was possible with these buffers. It is treated as needing
        // more input, and run_stream's truncation check ends the loop if none can come.
        if (ret == Z_OK || ret == Z_BUF_ERROR) return false;
        return std::unexpected(std::string(z.msg != nullptr ? z.msg : "invalid deflate data"));
      });
}

Result decode_bzip2(ByteSource& input, const ByteSink& output) {
  bz_stream s{};
  // Verbosity 0 and small 0, the library's normal memory mode.
  if (::BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) return std::unexpected("cannot start bzip2");
  std::unique_ptr<bz_stream, decltype(&::BZ2_bzDecompressEnd)> guard(&s, &::BZ2_bzDecompressEnd);
  Buffers b;
  return run_stream(
      input, output, b,
      [&](const std::uint8_t*& next, std::size_t& left, bool, std::uint8_t* out,
          std::size_t out_cap, std::size_t& produced) -> std::expected<bool, std::string> {
        s.next_in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(next));
        s.avail_in = static_cast<unsigned>(left);
        s.next_out = reinterpret_cast<char*>(out);
        s.avail_out = static_cast<unsigned>(out_cap);
        const int ret = ::BZ2_bzDecompress(&s);
        produced = out_cap - s.avail_out;
        next = reinterpret_cast<const std::uint8_t*>(s.next_in);
        left = s.avail_in;
        if (ret == BZ_STREAM_END) return true;
        // Only BZ_OK continues. Every other code becomes an error whose text includes the numeric
        // code.
        if (ret == BZ_OK) return false;
        return std::unexpected("invalid bzip2 data (error " + std::to_string(ret) + ")");
      });
}

// Turns liblzma return codes into text. Codes not listed keep their number in the message.
std::string lzma_message(lzma_ret ret) {
  switch (ret) {
    case LZMA_MEM_ERROR:
      return "out of memory";
    case LZMA_MEMLIMIT_ERROR:
      return "memory limit reached";
    case LZMA_FORMAT_ERROR:
      return "not an XZ stream";
    case LZMA_OPTIONS_ERROR:
      return "unsupported LZMA options";
    case LZMA_DATA_ERROR:
      return "corrupt LZMA data";
    case LZMA_BUF_ERROR:
      return kTruncated;
    default:
      return "LZMA error " + std::to_string(static_cast<int>(ret));
  }
}

// Takes a stream already set up by lzma_stream_decoder or lzma_raw_decoder and ends it with
// lzma_end on every return path.
Result run_lzma(lzma_stream& s, ByteSource& input, const ByteSink& output) {
  std::unique_ptr<lzma_stream, decltype(&::lzma_end)> guard(&s, &::lzma_end);
  Buffers b;
  return run_stream(
      input, output, b,
      [&](const std::uint8_t*& next, std::size_t& left, bool input_end, std::uint8_t* out,
          std::size_t out_cap, std::size_t& produced) -> std::expected<bool, std::string> {
        s.next_in = next;
        s.avail_in = left;
        s.next_out = out;
        s.avail_out = out_cap;
        // LZMA_FINISH is passed once the source has ended, so liblzma can tell data that stops
        // early from data still to come.
        const lzma_ret ret = ::lzma_code(&s, input_end ? LZMA_FINISH : LZMA_RUN);
        produced = out_cap - s.avail_out;
        next = s.next_in;
        left = s.avail_in;
        if (ret == LZMA_STREAM_END) return true;
        if (ret == LZMA_OK) return false;
        // Before the input ends, a buffer error only means no progress with this buffer and
        // run_stream will read more. After the end it means truncated data.
        if (ret == LZMA_BUF_ERROR && !input_end) return false;
        return std::unexpected(lzma_message(ret));
      });
}

Result decode_xz(ByteSource& input, const ByteSink& output) {
  lzma_stream s = LZMA_STREAM_INIT;
  // With flags 0 (no LZMA_CONCATENATED), a single .xz stream is decoded. The memory limit bounds
  // what the stream's header can make the decoder allocate.
  if (const lzma_ret ret = ::lzma_stream_decoder(&s, kXzMemoryLimit, 0); ret != LZMA_OK) {
    return std::unexpected(lzma_message(ret));
  }
  return run_lzma(s, input, output);
}

// Zip's LZMA entries carry a 4-byte header (encoder version, then the size of the properties)
// and the 5 property bytes of LZMA1 before the raw stream; the end marker is optional.
Result decode_lzma(ByteSource& input, std::uint64_t uncompressed_size, const ByteSink& output) {
  // Nine bytes: the 4-byte header and the 5 property bytes. They are read in a loop, because one
  // source read may return fewer bytes than asked.
  std::array<std::uint8_t, 9> header{};
  std::size_t have = 0;
  while (have < header.size()) {
    auto got = input.read(std::span<std::uint8_t>(header.data() + have, header.size() - have));
    if (!got) return std::unexpected(got.error());
    if (*got == 0) return std::unexpected(kTruncated);
    have += *got;
  }
  // Little-endian size from header bytes 2 and 3. The version in bytes 0 and 1 is not checked.
  const unsigned props_size = header[2] | (header[3] << 8);
  if (props_size != 5) return std::unexpected("unsupported LZMA properties size");
  // The property byte packs (pb * 5 + lp) * 9 + lc, so 225 or more cannot split into lc < 9, lp <
  // 5, pb < 5. Example: 93 gives lc 93 % 9 = 3, then 93 / 9 = 10, lp 10 % 5 = 0, pb 10 / 5 = 2.
  unsigned d = header[4];
  if (d >= 9 * 5 * 5) return std::unexpected("invalid LZMA properties");
  lzma_options_lzma options{};
  options.lc = d % 9;
  d /= 9;
  options.lp = d % 5;
  options.pb = d / 5;
  // Little-endian 32-bit dictionary size from bytes 5 to 8. Byte 8 is widened before the 24-bit
  // shift so the shift is done on an unsigned 32-bit value rather than an int.
  options.dict_size = header[5] | (header[6] << 8) | (header[7] << 16) |
                      (static_cast<std::uint32_t>(header[8]) << 24);
  // The stream can never reach back further than the entry's own size, so a larger dictionary
  // (up to 4 GiB in a hostile header) would only be memory taken for nothing.
  if (options.dict_size > uncompressed_size) {
    // Reached only when uncompressed_size is below a 32-bit dict_size, so the cast keeps the
    // value.
    options.dict_size = static_cast<std::uint32_t>(uncompressed_size);
  }
  // Raises tiny sizes to liblzma's minimum, for example the 0 the clamp above gives for an empty
  // entry.
  if (options.dict_size < LZMA_DICT_SIZE_MIN) options.dict_size = LZMA_DICT_SIZE_MIN;
  // Lets the end-of-payload marker be present or absent. With the known size set below, the
  // decoder can also stop at that size.
  options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  // The 64-bit uncompressed size is split into low and high 32-bit halves, as the LZMA1EXT options
  // take it.
  options.ext_size_low = static_cast<std::uint32_t>(uncompressed_size);
  options.ext_size_high = static_cast<std::uint32_t>(uncompressed_size >> 32);
  // A filter chain of one filter, closed by the LZMA_VLI_UNKNOWN entry that liblzma expects.
  const std::array<lzma_filter, 2> filters = {lzma_filter{LZMA_FILTER_LZMA1EXT, &options},
                                              lzma_filter{LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream s = LZMA_STREAM_INIT;
  // A raw decoder reads no container, so only the options built above describe the stream.
  if (const lzma_ret ret = ::lzma_raw_decoder(&s, filters.data()); ret != LZMA_OK) {
    return std::unexpected(lzma_message(ret));
  }
  return run_lzma(s, input, output);
}

// Zstandard signals a finished frame through the return hint of ZSTD_decompressStream, not an end
// code, so it gets its own loop.
Result decode_zstd(ByteSource& input, const ByteSink& output) {
  std::unique_ptr<ZSTD_DStream, decltype(&::ZSTD_freeDStream)> ds(::ZSTD_createDStream(),
                                                                  &::ZSTD_freeDStream);
  if (!ds || ZSTD_isError(::ZSTD_initDStream(ds.get()))) {
    return std::unexpected("cannot start Zstandard");
  }
  Buffers b;
  // Holds the hint from the last decompress call. Starting at 1 makes an empty input fail as
  // truncated.
  std::size_t last = 1;  // 0 once a frame is complete; an empty input is no frame at all
  for (;;) {
    auto got = input.read(b.in);
    if (!got) return std::unexpected(got.error());
    // At the end of the source, the loop stops, and whether the data is complete is judged only by
    // last.
    if (*got == 0) break;
    ZSTD_inBuffer in{b.in.data(), *got, 0};
    bool full = false;
    // The decoder runs until this input is consumed, and again while the output buffer comes back
    // full, since the decoder may hold output after taking all its input.
    do {
      ZSTD_outBuffer out{b.out.data(), b.out.size(), 0};
      last = ::ZSTD_decompressStream(ds.get(), &out, &in);
      if (ZSTD_isError(last)) return std::unexpected(std::string(::ZSTD_getErrorName(last)));
      if (auto r = emit(output, b.out.data(), out.pos); !r) return r;
      full = out.pos == out.size;
    } while (in.pos < in.size || full);
  }
  // A nonzero hint means the final call left a frame unfinished, or no frame ever started.
  if (last != 0) return std::unexpected(kTruncated);
  return {};
}

}  // namespace

// True exactly for the ZipMethod enumerators. Any other number falls out of the switch.
bool zip_method_supported(std::uint16_t method) {
  switch (static_cast<ZipMethod>(method)) {
    case ZipMethod::kStored:
    case ZipMethod::kDeflate:
    case ZipMethod::kDeflate64:
    case ZipMethod::kBzip2:
    case ZipMethod::kLzma:
    case ZipMethod::kZstd:
    case ZipMethod::kXz:
      return true;
  }
  return false;
}

// uncompressed_size is used only by the LZMA path.
std::expected<void, std::string> decode_zip_method(std::uint16_t method,
                                                   std::uint64_t uncompressed_size,
                                                   ByteSource& input, const ByteSink& output) {
  switch (static_cast<ZipMethod>(method)) {
    case ZipMethod::kStored:
      return copy_stored(input, output);
    case ZipMethod::kDeflate:
      return inflate_deflate(input, output);
    case ZipMethod::kDeflate64:
      return inflate64(input, output);
    case ZipMethod::kBzip2:
      return decode_bzip2(input, output);
    case ZipMethod::kLzma:
      return decode_lzma(input, uncompressed_size, output);
    case ZipMethod::kZstd:
      return decode_zstd(input, output);
    case ZipMethod::kXz:
      return decode_xz(input, output);
  }
  // Reached for method numbers outside the enumeration.
  return std::unexpected("unsupported compression method " + std::to_string(method));
}

}  // namespace tavin
