#pragma once

#include <unistd.h>

#include <utility>

namespace svgimage {

// Owns one file descriptor (none when negative) and closes it when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int descriptor) : m_descriptor(descriptor) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset(std::exchange(other.m_descriptor, -1));
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return m_descriptor; }
  bool Valid() const { return m_descriptor >= 0; }
  // Closes the descriptor held and holds `descriptor` instead.
  void Reset(int descriptor = -1) {
    if (m_descriptor >= 0) {
      close(m_descriptor);
    }
    m_descriptor = descriptor;
  }

 private:
  int m_descriptor = -1;
};

}  // namespace svgimage
