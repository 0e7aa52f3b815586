#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// Whether `name`, the name of a query, fragment or header parameter as it is
// written, names a value that may be a credential: one of api_key, apikey,
// access_token, accesstoken, token, auth_token, auth, authorization,
// cookie, key, password, pass, passwd, pwd, pw, secret, session, sessionid,
// sig, signature, x-api-key and x-emby-token. The name is compared as a
// server reads it: percent-decoded ("pass%77ord"), in any letter case, and
// without a trailing "[...]" ("token[]" is read as "token").
bool IsSecretName(std::string_view name);

// `name` (of a parameter, a header or a path segment) as a server compares
// it: percent-decoded and lower-cased.
std::string ComparedName(std::string_view name);

}  // namespace mivu::tools
