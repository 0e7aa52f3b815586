#include "fakejellyfin/Fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "GuideFixture.h"
#include "JsonFields.h"
#include "PlaybackFixture.h"

namespace fakejellyfin {

namespace {

bool LoadUsers(const Json::Value& users, ServerState& state, std::string& error) {
  if (!users.isArray()) return true;
  for (const Json::Value& user : users) {
    const std::string name = TextMember(user, "Name");
    if (name.empty()) {
      error = "a user without a name";
      return false;
    }
    state.AddUser(name, TextMember(user, "Password"), BooleanMember(user, "IsAdministrator").value_or(false));
  }
  return true;
}

bool LoadQuickConnect(const Json::Value& quickConnect, ServerState& state, std::string& error) {
  state.SetQuickConnectEnabled(BooleanMember(quickConnect, "Enabled").value_or(true));
  const int64_t polls = IntegerMember(quickConnect, "ApproveAfterPolls").value_or(0);
  if (polls <= 0) return true;
  const std::optional<User> approver = state.FindUserByName(TextMember(quickConnect, "ApproveAs"));
  if (!approver) {
    error = "ApproveAs names no user";
    return false;
  }
  state.SetQuickConnectAutoApproval(static_cast<int>(std::min<int64_t>(polls, 1000000)), approver->id);
  return true;
}

// The storage answer with every size as a number.
Json::Value LoadLibraries(const Json::Value& libraries) {
  Json::Value loaded(Json::arrayValue);
  if (!libraries.isArray()) return loaded;
  for (const Json::Value& library : libraries) {
    Json::Value entry;
    entry["Name"] = TextMember(library, "Name");
    entry["Folders"] = Json::Value(Json::arrayValue);
    const Json::Value& folders = library.isObject() ? library["Folders"] : Json::Value::nullSingleton();
    for (const Json::Value& folder : folders.isArray() ? folders : Json::Value(Json::arrayValue)) {
      Json::Value loadedFolder;
      loadedFolder["Path"] = TextMember(folder, "Path");
      for (const char* size : {"FreeSpace", "UsedSpace"}) {
        if (const auto bytes = IntegerMember(folder, size)) loadedFolder[size] = Json::Int64(*bytes);
      }
      entry["Folders"].append(loadedFolder);
    }
    loaded.append(entry);
  }
  return loaded;
}

}  // namespace

bool LoadFixture(const std::string& text, ServerState& state, std::string& error) {
  const Json::Value fixture = ParseJson(text);
  if (!fixture.isObject()) {
    error = "the fixture is not a JSON object";
    return false;
  }
  const std::string serverName = TextMember(fixture, "ServerName");
  if (!serverName.empty()) state.SetServerName(serverName);
  if (!LoadUsers(fixture["Users"], state, error)) return false;
  if (!LoadQuickConnect(fixture["QuickConnect"], state, error)) return false;
  state.SetLibraries(LoadLibraries(fixture["Libraries"]));
  if (!LoadGuideFixture(fixture["LiveTv"], state, error)) return false;
  if (!LoadPlaybackFixture(fixture["Playback"], state, error)) return false;
  return true;
}

bool LoadFixtureFile(const std::string& path, ServerState& state, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return LoadFixture(text.str(), state, error);
}

}  // namespace fakejellyfin
