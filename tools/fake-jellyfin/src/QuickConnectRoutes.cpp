// Quick Connect: a device shows a code, a logged-in user approves it, the
// device polls with its secret and trades the approved secret for a token.
#include "JsonFields.h"
#include "Router.h"

namespace fakejellyfin {

namespace {

Json::Value QuickConnectJson(const QuickConnectRequest& request) {
  Json::Value json;
  json["Authenticated"] = request.authenticated;
  json["Secret"] = request.secret;
  json["Code"] = request.code;
  json["DeviceId"] = request.client.deviceId;
  json["DeviceName"] = request.client.device;
  json["AppName"] = request.client.client;
  json["AppVersion"] = request.client.version;
  return json;
}

Answer Enabled(const Call& call) { return Answer::Json(call.state.IsQuickConnectEnabled()); }

Answer Initiate(const Call& call) {
  if (!call.state.IsQuickConnectEnabled()) return Answer::Problem(401, "Quick connect is disabled");
  if (!call.HasClientInfo()) return Answer::Problem(400, "Missing client information in the authorization header");
  return Answer::Json(QuickConnectJson(call.state.InitiateQuickConnect(call.client)));
}

Answer Connect(const Call& call) {
  if (!call.state.IsQuickConnectEnabled()) return Answer::Problem(401, "Quick connect is disabled");
  const std::optional<QuickConnectRequest> request = call.state.PollQuickConnect(call.Query("secret"));
  if (!request) return Answer::Problem(404, "Unknown secret");
  return Answer::Json(QuickConnectJson(*request));
}

Answer AuthenticateWithQuickConnect(const Call& call) {
  if (!call.state.IsQuickConnectEnabled()) return Answer::Problem(401, "Quick connect is disabled");
  if (!call.HasClientInfo()) return Answer::Problem(400, "Missing client information in the authorization header");
  const std::optional<std::string> userId = call.state.RedeemQuickConnect(TextMember(call.Body(), "Secret"));
  const std::optional<User> user = userId ? call.state.FindUser(*userId) : std::nullopt;
  if (!user) return Answer::Problem(401, "Quick connect request not approved");
  const Session session = call.state.IssueToken(user->id, call.client);
  return Answer::Json(AuthenticationResultJson(*user, session, call.state.ServerId()));
}

}  // namespace

void AddQuickConnectRoutes(Router& router) {
  router.Add("GET", "/QuickConnect/Enabled", Access::PUBLIC, Enabled);
  router.Add("POST", "/QuickConnect/Initiate", Access::PUBLIC, Initiate);
  router.Add("GET", "/QuickConnect/Connect", Access::PUBLIC, Connect);
  router.Add("POST", "/Users/AuthenticateWithQuickConnect", Access::PUBLIC, AuthenticateWithQuickConnect);
}

}  // namespace fakejellyfin
