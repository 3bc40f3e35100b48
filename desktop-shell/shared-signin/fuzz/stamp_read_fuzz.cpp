// Any stamp file content: the reader never crashes, agrees with reading the
// same bytes from a real file, and a number it accepts reads back the same
// from the writer's format.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "shared_signin/signout_stamp.h"

namespace {

// Reads `text` through a real stamp file, in one directory for the whole run
// (in the working directory, so that runs leave nothing behind elsewhere).
std::int64_t read_through_file(std::string_view text) {
  static const std::filesystem::path dir = [] {
    std::filesystem::path made = "stamp_read_fuzz.dir";
    std::filesystem::create_directories(made);
    return made;
  }();
  {
    std::ofstream out(dir / "signed-out-at", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  return shared_signin::read_signed_out_at(dir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::int64_t value = shared_signin::parse_signed_out_at(text);
  if (value != 0 && shared_signin::parse_signed_out_at(std::to_string(value) + "\n") != value) {
    std::abort();
  }
  // The file path too, for short inputs, where it is cheap enough.
  if (size <= 32 && read_through_file(text) != value) std::abort();
  return 0;
}
