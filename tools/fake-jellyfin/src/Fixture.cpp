/*
 * Fills a ServerState from a JSON fixture. LoadFixtureFile reads the file into memory; LoadFixture
 * parses it, rewrites its dates and runs the section loaders in a fixed order up to the first
 * failure. Faults do not go into the state but into the caller's list, for the caller to set.
 * Sections write to the state as they load, so a failed load leaves behind what came before the
 * failure.
 */
#include "fakejellyfin/Fixture.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "FixtureDates.h"
#include "GuideFixture.h"
#include "JsonFields.h"
#include "PlaybackFixture.h"
#include "fakejellyfin/FaultSpec.h"
#include "RecordingsFixture.h"

namespace fakejellyfin {

namespace {

bool LoadUsers(const Json::Value& users, ServerState& state, std::string& error) {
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

// Relies on LoadUsers having run, because "ApproveAs" is looked up among the state's users. Quick
// Connect counts as enabled unless the fixture says otherwise.
bool LoadQuickConnect(const Json::Value& quickConnect, ServerState& state, std::string& error) {
  state.SetQuickConnectEnabled(BooleanMember(quickConnect, "Enabled").value_or(true));
  const int64_t polls = IntegerMember(quickConnect, "ApproveAfterPolls").value_or(0);
  if (polls < 0) {
    error = "\"ApproveAfterPolls\" is negative (" + std::to_string(polls) + ")";
    return false;
  }
  const std::string approverName = TextMember(quickConnect, "ApproveAs");
  // With no polls and no name there is nothing to approve. A name without polls is still checked,
  // so a misspelt one fails the load, but no automatic approval is set.
  if (polls == 0 && approverName.empty()) return true;
  const std::optional<User> approver = state.FindUserByName(approverName);
  if (!approver) {
    error = "\"ApproveAs\" names no user of the fixture ('" + approverName + "')";
    return false;
  }
  // Capped at 1000000 so that the 64-bit number fits the int.
  if (polls > 0) state.SetQuickConnectAutoApproval(static_cast<int>(std::min<int64_t>(polls, 1000000)), approver->id);
  return true;
}

// The storage answer with every size as a number.
bool LoadLibraries(const Json::Value& libraries, ServerState& state, std::string& error) {
  // Built afresh from the members read here, so others in the fixture do not reach the answer. The
  // state gets it only once every folder has been read.
  Json::Value loaded(Json::arrayValue);
  for (const Json::Value& library : libraries) {
    Json::Value entry;
    entry["Name"] = TextMember(library, "Name");
    entry["Folders"] = Json::Value(Json::arrayValue);
    for (const Json::Value& folder : ArrayMember(library, "Folders")) {
      Json::Value loadedFolder;
      loadedFolder["Path"] = TextMember(folder, "Path");
      for (const char* size : {"FreeSpace", "UsedSpace"}) {
        const std::optional<int64_t> bytes = IntegerMember(folder, size);
        if (bytes && *bytes < 0) {
          error = std::string("\"") + size + "\" is negative (" + std::to_string(*bytes) + ")";
          return false;
        }
        // An absent size stays absent in the answer, while a given 0 is kept.
        if (bytes) loadedFolder[size] = Json::Int64(*bytes);
      }
      entry["Folders"].append(loadedFolder);
    }
    loaded.append(entry);
  }
  state.SetLibraries(loaded);
  return true;
}

// With a null list the specs are still checked and only the results are dropped.
bool LoadFaults(const Json::Value& entries, std::vector<FixtureFault>* faults, std::string& error) {
  for (const std::string& path : entries.getMemberNames()) {
    const std::string spec = TextMember(entries, path.c_str());
    FixtureFault loaded{path, {}};
    if (spec.empty() || !ParseFaultSpec(spec, loaded.fault, error)) {
      // An empty spec never reaches ParseFaultSpec, so the reason has to be set here before the
      // path is put in front of it.
      if (spec.empty()) error = "no fault";
      error = "the fault of \"" + path + "\": " + error;
      return false;
    }
    if (faults != nullptr) faults->push_back(loaded);
  }
  return true;
}

bool LoadSections(const Json::Value& fixture, ServerState& state, std::string& error,
                  std::vector<FixtureFault>* faults) {
  const std::string serverName = TextMember(fixture, "ServerName");
  if (!serverName.empty()) state.SetServerName(serverName);
  // The chain stops at the first loader that fails, which leaves that loader's message in error.
  // Users come first because Quick Connect looks one up by name.
  return LoadUsers(ArrayMember(fixture, "Users"), state, error) &&
         LoadQuickConnect(ObjectMember(fixture, "QuickConnect"), state, error) &&
         LoadLibraries(ArrayMember(fixture, "Libraries"), state, error) &&
         LoadGuideFixture(fixture["LiveTv"], state, error) &&
         LoadPlaybackFixture(fixture["Playback"], state, error) &&
         LoadRecordingsFixture(ObjectMember(fixture, "Recordings"), state, error) &&
         LoadFaults(ObjectMember(fixture, "Faults"), faults, error);
}

}  // namespace

bool LoadFixture(const std::string& text, ServerState& state, std::string& error, std::vector<FixtureFault>* faults) {
  Json::Value fixture;
  if (!ParseJson(text, fixture, error)) {
    error = "not JSON: " + error;
    return false;
  }
  if (!fixture.isObject()) {
    error = std::string("the top level is ") + DescribeType(fixture) + ", not an object";
    return false;
  }
  // A member of the wrong type is what went wrong, even when a section
  // then also fails for the value it could not read.
  const MemberTypeCheck types;
  // Dates go first, since they are rewritten inside the parsed fixture, which the section loaders
  // then read.
  const bool loaded =
      PrepareFixtureDates(fixture, state.Now(), error) && LoadSections(fixture, state, error, faults);
  // Tested even after a successful load, so a mismatch that no loader objected to still fails it.
  if (!types.FirstMismatch().empty()) {
    error = types.FirstMismatch();
    return false;
  }
  return loaded;
}

bool LoadFixtureFile(const std::string& path, ServerState& state, std::string& error,
                     std::vector<FixtureFault>* faults) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  return LoadFixture(text.str(), state, error, faults);
}

}  // namespace fakejellyfin
