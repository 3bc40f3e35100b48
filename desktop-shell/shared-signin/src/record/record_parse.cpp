// Reads a stored record. The JSON reader's event interface lets us see every
// member name (to refuse duplicates) and tell integers from fractions.
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "shared_signin/record.h"

namespace shared_signin {
namespace {

using json = nlohmann::json;

enum class Field { V, UserId, RefreshToken, UpdatedAt, Other };

Field field_named(const std::string& name) {
  if (name == "v") return Field::V;
  if (name == "user_id") return Field::UserId;
  if (name == "refresh_token") return Field::RefreshToken;
  if (name == "updated_at") return Field::UpdatedAt;
  return Field::Other;
}

// The array form lists the fields in this order.
Field field_at(std::size_t index) {
  switch (index) {
    case 0: return Field::V;
    case 1: return Field::UserId;
    case 2: return Field::RefreshToken;
    case 3: return Field::UpdatedAt;
    default: return Field::Other;
  }
}

// Collects the record from the reader's events; any callback that returns
// false stops the reading, and the text then reads as no record.
class RecordReader : public nlohmann::json_sax<json> {
 public:
  bool complete() const {
    if (shape_ == Shape::Array) return elements_ == 3 || elements_ == 4;
    return shape_ == Shape::Object && has_v_ && has_user_id_ && has_refresh_token_;
  }
  const SharedRecord& record() const { return record_; }

  bool null() override { return scalar_is_fine(); }
  bool boolean(bool) override { return scalar_is_fine(); }
  bool number_float(number_float_t, const string_t&) override { return scalar_is_fine(); }
  bool binary(binary_t&) override { return scalar_is_fine(); }

  bool number_integer(number_integer_t value) override {
    if (!at_record_level()) return depth_ > 0;
    const Field field = next_field();
    if (field == Field::V) return false;  // negative
    if (field == Field::UpdatedAt) return take_updated_at(value);
    return field == Field::Other;
  }

  bool number_unsigned(number_unsigned_t value) override {
    if (!at_record_level()) return depth_ > 0;
    const Field field = next_field();
    if (field == Field::V) return take_v(value);
    if (field == Field::UpdatedAt) {
      if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
      }
      return take_updated_at(static_cast<std::int64_t>(value));
    }
    return field == Field::Other;
  }

  bool string(string_t& value) override {
    if (!at_record_level()) return depth_ > 0;
    const Field field = next_field();
    if (field == Field::UserId) return take_text(record_.user_id, has_user_id_, value);
    if (field == Field::RefreshToken) {
      return take_text(record_.refresh_token, has_refresh_token_, value);
    }
    return field == Field::Other;
  }

  bool start_object(std::size_t) override { return open(Shape::Object); }
  bool start_array(std::size_t) override { return open(Shape::Array); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    if (depth_ != 1) return true;
    if (!names_.insert(name).second) return false;  // a member named twice
    pending_ = field_named(name);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  enum class Shape { None, Object, Array };

  bool at_record_level() const { return depth_ == 1; }

  // The field that the value now being read belongs to.
  Field next_field() {
    if (shape_ == Shape::Object) return pending_;
    return field_at(elements_++);
  }

  // A value that is neither an integer nor a string: fine only inside a
  // member that the record does not use.
  bool scalar_is_fine() {
    if (depth_ == 0) return false;
    return !at_record_level() || next_field() == Field::Other;
  }

  bool open(Shape shape) {
    if (depth_ == 0) {
      shape_ = shape;
    } else if (at_record_level() && next_field() != Field::Other) {
      return false;
    }
    ++depth_;
    return true;
  }

  bool close() {
    --depth_;
    return true;
  }

  bool take_v(number_unsigned_t value) {
    if (value > 255) return false;
    record_.v = static_cast<std::uint8_t>(value);
    has_v_ = true;
    return true;
  }

  bool take_updated_at(std::int64_t value) {
    record_.updated_at = value;
    return true;
  }

  static bool take_text(std::string& into, bool& seen, std::string& value) {
    into = std::move(value);
    seen = true;
    return true;
  }

  Shape shape_ = Shape::None;
  std::size_t depth_ = 0;
  std::size_t elements_ = 0;  // array form: elements read so far
  Field pending_ = Field::Other;
  std::set<std::string> names_;  // object form: member names seen
  bool has_v_ = false;
  bool has_user_id_ = false;
  bool has_refresh_token_ = false;
  SharedRecord record_;
};

bool starts_with_byte_order_mark(std::string_view text) {
  return text.substr(0, 3) == "\xEF\xBB\xBF";
}

}  // namespace

std::optional<SharedRecord> parse_shared_record(std::string_view text) {
  // The JSON reader would skip a leading byte order mark and stop at a NUL
  // byte; neither belongs in JSON text.
  if (starts_with_byte_order_mark(text) || text.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  RecordReader reader;
  const bool read = json::sax_parse(text.begin(), text.end(), &reader,
                                    json::input_format_t::json, /*strict=*/true);
  if (!read || !reader.complete()) return std::nullopt;
  if (!is_valid_shared_record(reader.record())) return std::nullopt;
  return reader.record();
}

}  // namespace shared_signin
