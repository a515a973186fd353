#pragma once
// common/: value types every layer shares (fixed-length text, key codes, colours, dates).
// Fixed-length text as the programs declare it: a length byte and up to N characters.
// Assigning or appending more than N characters keeps the first N.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brixel {

template <std::size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  PString() = default;
  PString(std::string_view s) { assign(s); }  // NOLINT: implicit like the language's strings
  // Without this overload a literal would convert equally well to string_view and std::string, and
  // the call would be ambiguous. The pointer must be non-null and zero-terminated.
  PString(const char* s) { assign(std::string_view(s)); }
  PString(const std::string& s) { assign(std::string_view(s)); }
  template <std::size_t M>
  PString(const PString<M>& other) {
    assign(other.view());
  }

  PString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  PString& operator=(const std::string& s) {
    assign(std::string_view(s));
    return *this;
  }
  PString& operator=(const char* s) {
    assign(std::string_view(s));
    return *this;
  }
  template <std::size_t M>
  PString& operator=(const PString<M>& other) {
    assign(other.view());
    return *this;
  }

  void assign(std::string_view s) {
    // Shorter text leaves the old characters in place behind the new length.
    len_ = static_cast<std::uint8_t>(std::min(s.size(), N));
    std::copy_n(s.data(), len_, data_.begin());
  }
  PString& operator+=(std::string_view s) {
    // Cannot go below zero, as len_ is at most N. With N = 4, "abc" += "de" has room for 1 and
    // becomes "abcd".
    std::size_t room = N - len_;
    std::size_t n = std::min(room, s.size());
    std::copy_n(s.data(), n, data_.begin() + len_);
    len_ = static_cast<std::uint8_t>(len_ + n);
    return *this;
  }
  PString& operator+=(char c) { return *this += std::string_view(&c, 1); }

  static constexpr std::size_t capacity() { return N; }
  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  void clear() { len_ = 0; }
  // Shortens the text (a larger length is ignored).
  void truncate(std::size_t n) {
    if (n < len_) len_ = static_cast<std::uint8_t>(n);
  }

  // Points into this object: it must not outlive it, and it has no terminating zero.
  std::string_view view() const { return std::string_view(data_.data(), len_); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  char operator[](std::size_t i) const { return data_[i]; }
  // The index counts from 0 and is not compared with len_; writing past the text does not lengthen
  // it.
  char& operator[](std::size_t i) { return data_[i]; }
  // The text must not be empty, since the index would then be -1.
  char back() const { return data_[len_ - 1]; }

  friend bool operator==(const PString& a, std::string_view b) { return a.view() == b; }
  template <std::size_t M>
  friend bool operator==(const PString& a, const PString<M>& b) {
    return a.view() == b.view();
  }

 private:
  std::uint8_t len_ = 0;
  std::array<char, N> data_{};
};

// The result is a std::string, so nothing is cut until it is stored in a PString again.
template <std::size_t N>
std::string operator+(const PString<N>& a, std::string_view b) {
  return a.str() + std::string(b);
}
template <std::size_t N>
std::string operator+(std::string_view a, const PString<N>& b) {
  return std::string(a) + b.str();
}

}  // namespace brixel
