// A user's data of an item: played state and resume position. Each change
// answers 200 with the item's user data, as the real server does.
#include <string>

#include "JsonFields.h"
#include "Router.h"

namespace fakejellyfin {

namespace {

// The user the query names ("userId"), else the caller; another user's
// data is for administrators only.
std::optional<Answer> ResolveUser(const Call& call, std::string& userId) {
  userId = call.Query("userId");
  if (userId.empty()) userId = call.session->userId;
  if (!call.state.FindUser(userId)) return Answer::Problem(404, "User not found");
  const std::optional<User> caller = call.state.FindUser(call.session->userId);
  if (userId != call.session->userId && (!caller || !caller->isAdministrator))
    return Answer::Problem(403, "Forbidden");
  if (!call.state.Recordings().FindRecording(call.pathParts.at(0))) return Answer::Problem(404, "Item not found");
  return std::nullopt;
}

template <class Change>
Answer ChangeUserData(const Call& call, Change&& change) {
  std::string userId;
  if (std::optional<Answer> refusal = ResolveUser(call, userId)) return *refusal;
  const std::string itemId = call.pathParts.at(0);
  LiveTvRecordings& recordings = call.state.Recordings();
  UserItemData data = recordings.UserData(userId, itemId);
  change(data);
  recordings.SetUserData(userId, itemId, data);
  return Answer::Json(UserItemDataJson(data, itemId));
}

// Marking played counts a play and starts the item over.
Answer MarkPlayed(const Call& call) {
  return ChangeUserData(call, [](UserItemData& data) {
    data.played = true;
    ++data.playCount;
    data.playbackPositionTicks = 0;
  });
}

Answer MarkUnplayed(const Call& call) {
  return ChangeUserData(call, [](UserItemData& data) { data = UserItemData{}; });
}

// Only the members the body carries change.
Answer UpdateUserData(const Call& call) {
  const Json::Value body = call.Body();
  if (!body.isObject()) return Answer::Problem(400, "The body is not user data");
  return ChangeUserData(call, [&body](UserItemData& data) {
    if (const auto ticks = IntegerMember(body, "PlaybackPositionTicks")) data.playbackPositionTicks = *ticks;
    if (const auto played = BooleanMember(body, "Played")) data.played = *played;
    if (const auto count = IntegerMember(body, "PlayCount")) data.playCount = static_cast<int>(*count);
  });
}

}  // namespace

Json::Value UserItemDataJson(const UserItemData& data, const std::string& itemId) {
  Json::Value json;
  json["PlaybackPositionTicks"] = static_cast<Json::Int64>(data.playbackPositionTicks);
  json["PlayCount"] = data.playCount;
  json["IsFavorite"] = false;
  json["Played"] = data.played;
  json["Key"] = itemId;
  json["ItemId"] = itemId;
  return json;
}

void AddUserDataRoutes(Router& router) {
  router.Add("POST", "/UserPlayedItems/([^/]+)", Access::USER, MarkPlayed);
  router.Add("DELETE", "/UserPlayedItems/([^/]+)", Access::USER, MarkUnplayed);
  router.Add("POST", "/UserItems/([^/]+)/UserData", Access::USER, UpdateUserData);
}

}  // namespace fakejellyfin
