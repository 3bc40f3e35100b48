// Outcomes of layer operations: success, a value, or an error whose display
// text can be shown to a page or written to a log.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace webview {

struct Error {
    std::string message;

    const std::string& display_text() const { return message; }
};

// Success or an Error.
class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT: implicit by design

    static Status success() { return {}; }
    static Status failure(std::string message) { return Error{std::move(message)}; }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Only meaningful when !ok().
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

// A value or an Error.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T value_or(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }
    const Error& error() const { return std::get<1>(state_); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    Status status() const { return ok() ? Status{} : Status{error()}; }

private:
    std::variant<T, Error> state_;
};

}  // namespace webview
