// Quick Connect: a device shows a code, a logged-in user approves it
// ("/QuickConnect/Authorize"), the device polls with its secret and trades
// the approved secret for a token.
#include "JsonFields.h"
#include "Router.h"

namespace fakejellyfin {

namespace {

// Initiate and Connect answer with this same object, so a polling device finds "Authenticated"
// where it was at the start, next to the secret it has to keep sending.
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
  // The title does not reach the client: Answer::Problem turns a 401 into an answer without a
  // body.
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

// The device's last step: the secret is redeemed for the id of a user, and a token is issued to
// that user and the calling client. Client information is checked before redeeming, so a request
// without it is refused before the secret is used.
Answer AuthenticateWithQuickConnect(const Call& call) {
  if (!call.state.IsQuickConnectEnabled()) return Answer::Problem(401, "Quick connect is disabled");
  if (!call.HasClientInfo()) return Answer::Problem(400, "Missing client information in the authorization header");
  const std::optional<std::string> userId = call.state.RedeemQuickConnect(TextMember(call.Body(), "Secret"));
  // A redeemed id that matches no user ends in the same 401 as a secret that could not be
  // redeemed.
  const std::optional<User> user = userId ? call.state.FindUser(*userId) : std::nullopt;
  if (!user) return Answer::Problem(401, "Quick connect request not approved");
  const Session session = call.state.IssueToken(user->id, call.client);
  return Answer::Json(AuthenticationResultJson(*user, session, call.state.ServerId()));
}

// A logged-in user approves the code a device shows, for themselves or, as
// an administrator, for another user; the answer is true.
Answer Authorize(const Call& call) {
  if (!call.state.IsQuickConnectEnabled()) return Answer::Problem(401, "Quick connect is disabled");
  std::string userId = call.Query("userId");
  if (userId.empty()) userId = call.session->userId;
  const std::optional<User> caller = call.state.FindUser(call.session->userId);
  // Approving for oneself needs no special rights; with a session of user A, "userId=B" passes
  // only when A is found and is an administrator. The test comes before the lookup of B, so other
  // users get 403 whether or not B exists.
  if (userId != call.session->userId && !(caller && caller->isAdministrator)) return Answer::Empty(403);
  if (!call.state.FindUser(userId)) return Answer::Problem(404, "User not found");
  if (!call.state.ApproveQuickConnect(call.Query("code"), userId))
    return Answer::Problem(404, "Unable to find request with provided code");
  return Answer::Json(true);
}

}  // namespace

// Authorize reads call.session without a test, so its route needs an access level that guarantees
// a session. The other handlers serve a device that has no token yet and do not touch the session.
void AddQuickConnectRoutes(Router& router) {
  router.Add("GET", "/QuickConnect/Enabled", Access::PUBLIC, Enabled);
  router.Add("POST", "/QuickConnect/Initiate", Access::PUBLIC, Initiate);
  router.Add("GET", "/QuickConnect/Connect", Access::PUBLIC, Connect);
  router.Add("POST", "/QuickConnect/Authorize", Access::USER, Authorize);
  router.Add("POST", "/Users/AuthenticateWithQuickConnect", Access::PUBLIC, AuthenticateWithQuickConnect);
}

}  // namespace fakejellyfin
