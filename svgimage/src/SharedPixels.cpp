/*
 * Makes an anonymous memory file, sizes and seals it, and maps it read-only; the object owns both
 * descriptor and mapping until it is destroyed.
 */
#include "SharedPixels.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "SystemError.h"

namespace svgimage {

std::unique_ptr<SharedPixels> SharedPixels::Create(uint32_t width, uint32_t height, std::string& error) {
  const size_t size = static_cast<size_t>(width) * height * 4;
  UniqueFd memory(memfd_create("svgimage-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  // The size must come first: after F_SEAL_GROW ftruncate could no longer enlarge the empty file.
  // F_SEAL_SEAL then bars further seals.
  if (!memory.Valid() || ftruncate(memory.Get(), static_cast<off_t>(size)) != 0 ||
      fcntl(memory.Get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
    error = SystemErrorText(errno);
    return nullptr;
  }
  // mmap refuses a length of 0, so a picture with a zero side ends here with null.
  void* pixels = mmap(nullptr, size, PROT_READ, MAP_SHARED, memory.Get(), 0);
  if (pixels == MAP_FAILED) {
    error = SystemErrorText(errno);
    return nullptr;
  }
  return std::unique_ptr<SharedPixels>(
      new SharedPixels(std::move(memory), static_cast<const uint8_t*>(pixels), size, width));
}

SharedPixels::SharedPixels(UniqueFd memory, const uint8_t* pixels, size_t size, uint32_t width)
    : m_memory(std::move(memory)), m_pixels(pixels), m_size(size), m_width(width) {}

SharedPixels::~SharedPixels() { munmap(const_cast<uint8_t*>(m_pixels), m_size); }

}  // namespace svgimage
