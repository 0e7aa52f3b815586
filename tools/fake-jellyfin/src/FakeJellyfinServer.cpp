/*
 * Answers HTTP requests on the loopback address from a table of routes over one shared state, and
 * misbehaves where a fault is set. httplib's worker threads enter at Handle, which records the
 * request, takes a matching fault, runs the route unless the fault replaces it, spoils the text
 * and tells the observer. One mutex guards the faults, the observer and the stop flag. The
 * listener and its thread live from Start to Stop, while state, faults and recorded requests
 * belong to the object and so survive going down and coming back.
 */
#include "fakejellyfin/FakeJellyfinServer.h"

#include <httplib.h>

#include <cerrno>
#include <cstring>

#include "FaultEffects.h"
#include "JsonFields.h"
#include "RequestCredentials.h"
#include "Router.h"

namespace fakejellyfin {

namespace {

// A reader that pauses (a test under load, a sanitizer build) is never cut
// off mid-answer; a client that goes away ends the write at once anyway.
constexpr std::chrono::minutes kWriteTimeout{1};

// Only SO_REUSEADDR: the server comes back on its port at once after
// SetDown while old connections linger, but a port that another listener
// holds is refused. (httplib's default adds SO_REUSEPORT, with which two
// servers share a port and split its requests.)
void AllowQuickRestartOnly(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// Copies the request, because the record outlives httplib's object. The query is cut from the
// target as it was sent, so "/Items?Name=a%20b" gives "Name=a%20b", still encoded. Handle fills in
// the status once it is known.
LoggedRequest Describe(const httplib::Request& request) {
  LoggedRequest logged;
  logged.method = request.method;
  logged.path = request.path;
  const size_t question = request.target.find('?');
  if (question != std::string::npos) logged.rawQuery = request.target.substr(question + 1);
  for (const auto& [name, value] : request.headers) logged.headers.emplace_back(name, value);
  logged.body = request.body;
  return logged;
}

// 401 without a valid token; 403 when the route wants an administrator.
std::optional<Answer> Refusal(Access access, const std::optional<Session>& session, const ServerState& state) {
  if (access == Access::PUBLIC) return std::nullopt;
  if (!session) return Answer::Empty(401);
  if (access == Access::ADMINISTRATOR) {
    const std::optional<User> user = state.FindUser(session->userId);
    // The session only holds an id, so the user is looked up for each request; an id that finds no
    // user is refused with 403 too.
    if (!user || !user->isAdministrator) return Answer::Empty(403);
  }
  return std::nullopt;
}

}  // namespace

// Routes are registered once for the life of the object, so a restart through SetDown reuses them.
FakeJellyfinServer::FakeJellyfinServer() : m_router(std::make_unique<Router>()) {
  AddSystemRoutes(*m_router);
  AddUserRoutes(*m_router);
  AddQuickConnectRoutes(*m_router);
  AddGuideRoutes(*m_router);
  AddPlaybackRoutes(*m_router);
  AddTimerRoutes(*m_router);
  AddRecordingRoutes(*m_router);
  AddUserDataRoutes(*m_router);
}

FakeJellyfinServer::~FakeJellyfinServer() { Stop(); }

// Binds on the calling thread, so that a failure is known on return with its reason in
// m_startError, and only then hands the listening to m_thread. The port obtained is kept in m_port
// for BaseUrl and for coming back up.
bool FakeJellyfinServer::Start(int port) {
  if (m_http) {
    m_startError = "the server listens already";
    return false;
  }
  {
    // An earlier Stop left the flag set; uncleared, it would make Delay return at once and slow
    // faults lose their delay after a restart.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = false;
  }
  m_http = std::make_unique<httplib::Server>();
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  };
  m_http->Get(".*", handler);
  m_http->Post(".*", handler);
  m_http->Delete(".*", handler);
  m_http->set_write_timeout(kWriteTimeout);
  m_http->set_socket_options(AllowQuickRestartOnly);
  // Cleared so that an error left by some earlier call is not reported as the reason for a failed
  // bind.
  errno = 0;
  if (port == 0) {
    port = m_http->bind_to_any_port("127.0.0.1");
  } else if (!m_http->bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  // bind_to_any_port returns a negative number on failure and a failed fixed port was turned into
  // -1, so one test covers both. Dropping m_http lets a later Start try again.
  if (port <= 0) {
    m_startError = errno != 0 ? std::strerror(errno) : "the port cannot be bound";
    m_http.reset();
    return false;
  }
  m_port = port;
  m_thread = std::thread([this] { m_http->listen_after_bind(); });
  // Bound, so connections queue even before the loop runs; waiting for it
  // only keeps Stop from racing the start.
  for (int i = 0; i < 5000 && !m_http->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// Wakes delayed requests before joining, because the listening thread ends only when its workers
// have finished: a slow fault of 600000 ms would otherwise hold Stop for ten minutes. It may be
// called again when nothing listens, as the destructor does.
void FakeJellyfinServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
  }
  m_stopping.notify_all();
  if (m_http) m_http->stop();
  if (m_thread.joinable()) m_thread.join();
  // Must follow the join, since the thread still uses m_http. A null m_http is also how Start and
  // SetDown know that the server is down.
  m_http.reset();
}

bool FakeJellyfinServer::SetDown(bool down) {
  if (down) {
    Stop();
    return true;
  }
  // Being up already counts as success.
  return m_http != nullptr || Start(m_port);
}

std::string FakeJellyfinServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void FakeJellyfinServer::SetFault(const std::string& path, Fault fault) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults[path] = fault;
}

void FakeJellyfinServer::ClearFaults() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults.clear();
}

void FakeJellyfinServer::SetRequestObserver(std::function<void(const LoggedRequest&)> observer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_observer = std::move(observer);
}

// The path's own fault comes before "*", and a request gets one at most. A fault with times 2 is
// handed out twice and then erased, after which "*" applies to that path; times 0 never runs out.
// Counting under the lock keeps simultaneous requests from using the same turn.
std::optional<Fault> FakeJellyfinServer::TakeFault(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const std::string& key : {path, std::string("*")}) {
    const auto found = m_faults.find(key);
    if (found == m_faults.end()) continue;
    const Fault fault = found->second;
    if (fault.times > 0 && --found->second.times == 0) m_faults.erase(found);
    return fault;
  }
  return std::nullopt;
}

// Waits on the condition rather than sleeping, so Stop can cut it short. The mutex is released
// meanwhile, and the predicate covers a Stop that came before the wait.
void FakeJellyfinServer::Delay(std::chrono::milliseconds delay) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_stopping.wait_for(lock, delay, [this] { return m_stopped; });
}

void FakeJellyfinServer::Handle(const httplib::Request& request, httplib::Response& response) {
  LoggedRequest logged = Describe(request);
  const size_t index = m_requests.Add(logged);
  const std::optional<Fault> fault = TakeFault(request.path);

  // A path no route serves: an empty 404, as from the real server.
  Answer answer = Answer::Empty(404);
  // Neither chosen kind runs the route, so no credentials are checked and the state stays as it
  // was. A chosen body is put in later by SpoilAnswer.
  if (fault && fault->kind == Fault::Kind::CHOSEN_STATUS) {
    answer = fault->jsonBody ? Answer::Problem(fault->status, "Fault") : Answer::Empty(fault->status);
  } else if (fault && fault->kind == Fault::Kind::CHOSEN_BODY) {
    answer = Answer::Empty(fault->status);
  } else {
    const Credentials credentials = ReadCredentials(request);
    std::vector<std::string> pathParts;
    if (const Route* route = m_router->Find(request.method, request.path, pathParts)) {
      std::optional<Session> session;
      if (!credentials.token.empty()) session = m_state.FindSession(credentials.token);
      std::optional<Answer> refusal = Refusal(route->access, session, m_state);
      answer = refusal ? *refusal
                       : route->handler(Call{request, std::move(pathParts), session, credentials.client, m_state});
    }
  }

  std::string body = answer.json ? WriteJson(*answer.json) : answer.file.value_or(std::string());
  if (fault) {
    SpoilAnswer(*fault, answer, body);
    // The route has run by now: only the answer is late, and what the request changed is visible
    // to others during the wait.
    if (fault->kind == Fault::Kind::SLOW) Delay(fault->delay);
  }
  // httplib cuts a requested range out of the whole file (or answers 416).
  if (answer.file && answer.status == 200 && !request.ranges.empty()) answer.status = 206;
  response.status = answer.status;
  const bool oversized = fault && fault->kind == Fault::Kind::OVERSIZED;
  if (answer.file) {
    response.set_header("Accept-Ranges", "bytes");
    response.set_content(body, answer.fileType);
  } else if (!body.empty() || answer.json) {
    SetAnswerBody(response, std::move(body), oversized ? fault->size : 0);
  }

  logged.status = answer.status;
  m_requests.SetStatus(index, answer.status);
  // Copied under the lock but called outside it, so an observer may call SetFault or ClearFaults
  // without deadlocking on m_mutex.
  std::function<void(const LoggedRequest&)> observer;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    observer = m_observer;
  }
  if (observer) observer(logged);
}

}  // namespace fakejellyfin
