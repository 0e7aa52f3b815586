// WebUtils::Check: whether a URL or path can be opened through the host.
#include <mivu/Filesystem.h>

#include <string>

#include "tunora/utilities/FileUtils.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::utilities {

bool WebUtils::Check(const std::string& url, int connectionTimeoutSecs, bool isLocalPath) {
  // A failed file test is not final: the path then goes through the same open as any URL.
  if ((isLocalPath || IsSpecialUrl(url)) && FileUtils::FileExists(url)) return true;

  mivu::vfs::CFile request;
  if (!request.CURLCreate(url)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s Unable to create curl handle for %s", "Check", RedactUrl(url).c_str());
    return false;
  }
  // The option belongs to this request, so it is added after CURLCreate and before CURLOpen starts
  // the connection.
  if (!IsNfsUrl(url))
    request.CURLAddOption(mivu::vfs::CURLOptionType::Protocol, "connection-timeout",
                          std::to_string(connectionTimeoutSecs));
  // Opening alone decides and nothing is read. The result is kept so that Close runs on success
  // and failure alike.
  const bool opened = request.CURLOpen(ADDON_READ_NO_CACHE);
  if (!opened) Logger::Log(LogLevel::LEVEL_DEBUG, "%s Unable to open url: %s", "Check", RedactUrl(url).c_str());
  request.Close();
  return opened;
}

}  // namespace tunora::utilities
