/*
 * Connects the host's decoder calls to the worker processes that run librsvg. Loading copies the
 * document, has a leased worker parse it and stores the pool's name for it only on success;
 * decoding needs that name, has a worker draw into shared memory and converts the rows into the
 * host's buffer. Because the bytes are kept, decoding can use a worker that has not read this
 * document. Each failure is logged and returned as false, except a decode with no picture loaded,
 * which just returns false.
 */
#include "SvgPicture.h"

#include <cstring>
#include <memory>

#include "ChannelFormat.h"
#include "PictureSize.h"
#include "PixelConversion.h"
#include "SharedPixels.h"
#include "SvgLimits.h"
#include "WorkerFailureText.h"
#include "mivu/Log.h"
#include "mivu/vfs/File.h"

namespace svgimage {

namespace {

using Kind = WorkerProcess::Outcome::Kind;

bool ContentLooksLikeSvg(const char* content) {
  return std::strstr(content, "<svg") != nullptr || std::strstr(content, "<?xml") != nullptr;
}

}  // namespace

SvgPicture::SvgPicture(const mivu::addon::IInstanceInfo& info, WorkerPool& workers)
    : CInstanceImageDecoder(info), m_workers(workers) {}

SvgPicture::~SvgPicture() = default;

bool SvgPicture::SupportsFile(const std::string& path) {
  mivu::vfs::CFile file;
  if (!file.OpenFile(path, 0)) {
    return false;
  }
  // One byte more than is read, so the content always ends with a zero.
  char content[kSniffBytes + 1] = {};
  // An empty file and a failed read both give less than one byte and count as unsupported.
  const bool read = file.Read(content, kSniffBytes) >= 1;
  file.Close();
  return read && ContentLooksLikeSvg(content);
}

bool SvgPicture::LoadImageFromMemory(const std::string&, const uint8_t* data, size_t size, uint32_t& width,
                                     uint32_t& height) {
  // Forgetting the previous picture first means that every early return below leaves none, since
  // Decode refuses while the name is 0.
  m_documentName = 0;
  m_document.clear();
  // Tested before the copy below, so that an oversized document costs no memory here.
  if (size > channel::kLargestDocument) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Refusing SVG data: its %zu bytes are more than librsvg's worker may hold",
              "LoadImageFromMemory", size);
    return false;
  }
  if (data == nullptr || size == 0) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Failed to parse SVG data", "LoadImageFromMemory");
    return false;
  }
  m_document.assign(data, data + size);
  const uint64_t name = m_workers.NameDocument();
  std::string error;
  const WorkerPool::Lease worker = m_workers.Acquire(name, error);
  if (!worker) {
    mivu::Log(ADDON_LOG_ERROR, "%s: %s", "LoadImageFromMemory", error.c_str());
    return false;
  }
  // The time limit starts once the worker is leased, so time spent in Acquire does not shorten the
  // reading.
  const WorkerProcess::Outcome read =
      worker->Load(name, m_document.data(), size, channel::Clock::now() + m_workers.Settings().timeLimit);
  if (read.kind != Kind::kLoaded) {
    if (read.kind == Kind::kNotSvg) {
      mivu::Log(ADDON_LOG_ERROR, "%s: Failed to parse SVG data", "LoadImageFromMemory");
    } else {
      mivu::Log(ADDON_LOG_ERROR, "%s: %s", "LoadImageFromMemory",
                WorkerFailureText(read, "reading", m_workers.Settings()).c_str());
    }
    m_document.clear();
    return false;
  }
  // Set only after the worker has accepted the document, so a nonzero name means that m_document
  // holds the matching bytes.
  m_documentName = name;
  const float intrinsicWidth = static_cast<float>(read.width);
  const float intrinsicHeight = static_cast<float>(read.height);
  // The host's incoming width and height are inputs here; they are overwritten only on this
  // successful path.
  const PictureSize reported = ReportedSize(intrinsicWidth, intrinsicHeight, width, height);
  width = reported.width;
  height = reported.height;
  return true;
}

bool SvgPicture::Decode(uint8_t* pixels, size_t size, uint32_t width, uint32_t height, uint32_t pitch,
                        ADDON_IMG_FMT format) {
  if (m_documentName == 0) {
    return false;
  }
  if (format != ADDON_IMG_FMT_A8R8G8B8 && format != ADDON_IMG_FMT_RGBA8) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Unsupported target format (%d), only ADDON_IMG_FMT_RGBA8/A8R8G8B8 are implemented",
              "Decode", static_cast<int>(format));
    return false;
  }
  mivu::Log(ADDON_LOG_DEBUG, "%s: Mivu requested decode at %ux%u", "Decode", width, height);
  // The lower bound also keeps `height - 1` below from wrapping around.
  if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Refusing implausible decode size %ux%u", "Decode", width, height);
    return false;
  }
  // The last row needs only its pixels, not a full pitch: 100 x 50 at pitch 512 reaches 49 * 512 +
  // 400 = 25488 bytes. The 64-bit arithmetic keeps a large pitch from overflowing.
  const uint64_t needed = static_cast<uint64_t>(height - 1) * pitch + static_cast<uint64_t>(width) * 4;
  if (needed > size) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Output buffer too small: %ux%u at pitch %u reaches %zu bytes, was given %zu",
              "Decode", width, height, pitch, static_cast<size_t>(needed), size);
    return false;
  }
  std::string error;
  const std::unique_ptr<SharedPixels> drawing = SharedPixels::Create(width, height, error);
  if (!drawing) {
    mivu::Log(ADDON_LOG_ERROR, "%s: No memory to share with librsvg's worker for %ux%u: %s", "Decode", width,
              height, error.c_str());
    return false;
  }
  WorkerProcess::Outcome drawn;
  {
    // The lease lives only in this block, so it is gone before the rows are converted, which needs
    // no worker.
    const WorkerPool::Lease worker = m_workers.Acquire(m_documentName, error);
    if (!worker) {
      mivu::Log(ADDON_LOG_ERROR, "%s: %s", "Decode", error.c_str());
      return false;
    }
    // The worker that read the picture may be busy; another reads it again
    // within the same time limit.
    const channel::Deadline deadline = channel::Clock::now() + m_workers.Settings().timeLimit;
    // Preset so that a worker already holding the document goes straight to drawing; otherwise the
    // result of Load decides.
    drawn.kind = Kind::kLoaded;
    if (worker->HeldDocument() != m_documentName) {
      drawn = worker->Load(m_documentName, m_document.data(), m_document.size(), deadline);
    }
    if (drawn.kind == Kind::kLoaded) {
      drawn = worker->Draw(width, height, drawing->Descriptor(), deadline);
    }
  }
  // A picture that could be loaded before can still fail to parse or draw here; both get the same
  // message. Other failures, such as those of the worker itself, are described by
  // WorkerFailureText.
  if (drawn.kind == Kind::kNotSvg || drawn.kind == Kind::kFailed) {
    mivu::Log(ADDON_LOG_ERROR, "%s: Rendering SVG to %ux%u failed", "Decode", width, height);
    return false;
  }
  if (drawn.kind != Kind::kDrawn) {
    mivu::Log(ADDON_LOG_ERROR, "%s: %s", "Decode", WorkerFailureText(drawn, "drawing", m_workers.Settings()).c_str());
    return false;
  }
  // The host's buffer is first touched here, after every check has passed. Rows are placed by the
  // host's pitch, which may exceed width * 4.
  const auto copyRow = format == ADDON_IMG_FMT_A8R8G8B8 ? CopyPremultipliedRow : CopyUnpremultipliedRow;
  for (uint32_t y = 0; y < height; ++y) {
    copyRow(drawing->Row(y), pixels + static_cast<size_t>(y) * pitch, width);
  }
  return true;
}

}  // namespace svgimage
