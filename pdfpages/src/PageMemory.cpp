#include "PageMemory.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace pdfpages {
namespace {

// The memory of the pages that left the cache last, for pages read one
// after another and a page whose handle closed late.
constexpr size_t kKeptBuffers = 2;

bool HasLessRoom(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  return a.capacity() < b.capacity();
}

}  // namespace

struct CPageMemory::Shelf {
  std::mutex lock;
  std::vector<std::vector<uint8_t>> buffers;

  std::vector<uint8_t> TakeRoomiest() {
    std::lock_guard<std::mutex> guard(lock);
    if (buffers.empty()) {
      return {};
    }
    const auto roomiest = std::max_element(buffers.begin(), buffers.end(), HasLessRoom);
    std::vector<uint8_t> buffer = std::move(*roomiest);
    buffers.erase(roomiest);
    return buffer;
  }

  // Past the kept count, the buffer with the least room is freed, after the
  // lock is dropped.
  void GiveBack(std::vector<uint8_t> buffer) {
    buffer.clear();
    std::lock_guard<std::mutex> guard(lock);
    buffers.push_back(std::move(buffer));
    if (buffers.size() > kKeptBuffers) {
      const auto smallest = std::min_element(buffers.begin(), buffers.end(), HasLessRoom);
      buffer = std::move(*smallest);
      buffers.erase(smallest);
    }
  }
};

CPageMemory::CPageMemory() : m_shelf(std::make_shared<Shelf>()) {}

std::shared_ptr<std::vector<uint8_t>> CPageMemory::Take() {
  auto* bytes = new std::vector<uint8_t>(m_shelf->TakeRoomiest());
  return std::shared_ptr<std::vector<uint8_t>>(bytes, [shelf = m_shelf](std::vector<uint8_t>* given) {
    shelf->GiveBack(std::move(*given));
    delete given;
  });
}

}  // namespace pdfpages
