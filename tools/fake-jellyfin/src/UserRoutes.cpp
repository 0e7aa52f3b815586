// Users, password logins and logging out.
#include "JsonFields.h"
#include "Router.h"

namespace fakejellyfin {

namespace {

// The server's id is passed along because a user record does not hold it.
Answer GetUser(const Call& call) {
  const std::optional<User> user = call.state.FindUser(call.pathParts.at(0));
  if (!user) return Answer::Problem(404, "User not found");
  return Answer::Json(UserJson(*user, call.state.ServerId()));
}

// The real server needs to know the device a token is for.
Answer AuthenticateByName(const Call& call) {
  if (!call.HasClientInfo()) return Answer::Problem(400, "Missing client information in the authorization header");
  const Json::Value body = call.Body();
  const std::optional<User> user = call.state.CheckPassword(TextMember(body, "Username"), TextMember(body, "Pw"));
  // One answer for an unknown name and a wrong password, as CheckPassword does not tell them
  // apart.
  if (!user) return Answer::Problem(401, "Invalid user name or password");
  // The token is tied to the device in the header: logging in again there replaces the earlier
  // token, unless device tokens are kept.
  const Session session = call.state.IssueToken(user->id, call.client);
  return Answer::Json(AuthenticationResultJson(*user, session, call.state.ServerId()));
}

Answer Logout(const Call& call) {
  // The session can be used unchecked because the route is registered with Access::USER, which
  // lets only calls with a valid token through.
  call.state.RevokeToken(call.session->token);
  return Answer::Empty(204);
}

}  // namespace

// Logging in has to be public, as the caller has no token yet. Its path would also fit
// "/Users/([^/]+)", but the methods differ, so the two do not clash.
void AddUserRoutes(Router& router) {
  router.Add("POST", "/Users/AuthenticateByName", Access::PUBLIC, AuthenticateByName);
  router.Add("GET", "/Users/([^/]+)", Access::USER, GetUser);
  router.Add("POST", "/Sessions/Logout", Access::USER, Logout);
}

}  // namespace fakejellyfin
