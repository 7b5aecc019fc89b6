// A value or the reason there is none: what every fallible call of the project returns (parsing outside
// input, reading and writing files) instead of throwing or filling an out-parameter, so a bad file or
// a bad flag becomes a message for the caller and never a crash. A call with no value returns Status.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace qv {

/// Why an operation on outside input gave no value; the message is meant for a person.
struct Error {
  std::string message;
};

/// Either a T or an Error. Reading the value of an error (or the error of a value) is a bug and asserts.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: returned implicitly
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & {
    assert(Ok());
    return std::get<0>(state_);
  }
  const T& Value() const& {
    assert(Ok());
    return std::get<0>(state_);
  }
  T&& Value() && {
    assert(Ok());
    return std::move(std::get<0>(state_));
  }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  const Error& GetError() const {
    assert(!Ok());
    return std::get<1>(state_);
  }
  const std::string& Message() const { return GetError().message; }

 private:
  std::variant<T, Error> state_;
};

inline Error MakeError(std::string message) { return Error{std::move(message)}; }

/// The outcome of a fallible call that has no value to give: success, or an Error.
using Status = Result<std::monostate>;
inline Status OkStatus() { return std::monostate{}; }

}  // namespace qv
