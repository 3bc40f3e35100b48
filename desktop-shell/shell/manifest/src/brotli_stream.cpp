#include "brotli_stream.h"

#include <brotli/decode.h>

#include <memory>

namespace shell::manifest {
namespace {

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

constexpr std::size_t kChunk = 4096;

}  // namespace

std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> stream) {
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::size_t available_in = stream.size();
    const std::uint8_t* next_in = stream.data();
    for (;;) {
        const std::size_t used = out.size();
        out.resize(used + kChunk);
        std::size_t available_out = kChunk;
        std::uint8_t* next_out = out.data() + used;
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        out.resize(used + (kChunk - available_out));
        if (result == BROTLI_DECODER_RESULT_SUCCESS) {
            if (available_in != 0) return std::nullopt;  // bytes after the end of the stream
            return out;
        }
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;  // error or truncated
    }
}

}  // namespace shell::manifest
