// Any stored text: reading it never crashes, and whatever it accepts is a
// valid record that reads back the same after writing it out.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shared_signin/record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = shared_signin::parse_shared_record(text);
  if (!record) return 0;
  if (!shared_signin::is_valid_shared_record(*record)) std::abort();
  const auto again = shared_signin::parse_shared_record(shared_signin::shared_record_to_json(*record));
  if (!again || *again != *record) std::abort();
  return 0;
}
