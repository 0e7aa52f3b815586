#include "tunora/jellyfin/JsonText.h"

#include <json/writer.h>

namespace tunora::jellyfin {

std::string WriteCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

}  // namespace tunora::jellyfin
