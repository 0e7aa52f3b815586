#pragma once

// fake-jellyfin: a stand-in for a Jellyfin server that the add-on's tests
// start in-process on 127.0.0.1, and that the fake-jellyfin program serves
// for demonstrations.
//
// Adding an area of the API: write src/<Area>Routes.cpp with a function
// `void Add<Area>Routes(Router&)` (src/Router.h) that registers each route
// with its method, path pattern and access level, keep what the area
// remembers in ServerState, and call the function from the server's
// constructor.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "fakejellyfin/Fault.h"
#include "fakejellyfin/RequestLog.h"
#include "fakejellyfin/ServerState.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace fakejellyfin {

class Router;

// The server: its state, its request log and its fault controls. Every
// request is logged before anything else happens to it.
class FakeJellyfinServer {
 public:
  FakeJellyfinServer();
  // Stops listening and waits for answers in progress.
  ~FakeJellyfinServer();

  FakeJellyfinServer(const FakeJellyfinServer&) = delete;
  FakeJellyfinServer& operator=(const FakeJellyfinServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free port the system picks).
  // False when the port cannot be bound (one in use is refused) or the
  // server already listens; StartError then says why.
  bool Start(int port = 0);
  const std::string& StartError() const { return m_startError; }
  void Stop();
  // A server that is down refuses connections but keeps its state and
  // port; bringing it up listens on the same port again.
  bool SetDown(bool down);

  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

  ServerState& State() { return m_state; }
  const RequestLog& Requests() const { return m_requests; }

  // The fault hits requests of that exact path, whatever their method; the
  // path "*" hits every request. A later fault replaces an earlier one of
  // the same path.
  void SetFault(const std::string& path, Fault fault);
  void ClearFaults();

  // Called after each answer with the logged request; for the program's output.
  void SetRequestObserver(std::function<void(const LoggedRequest&)> observer);

 private:
  void Listen(int port);
  void Handle(const httplib::Request& request, httplib::Response& response);
  std::optional<Fault> TakeFault(const std::string& path);
  // Sleeps for `delay` unless the server stops first.
  void Delay(std::chrono::milliseconds delay);

  ServerState m_state;
  RequestLog m_requests;
  std::unique_ptr<Router> m_router;
  std::unique_ptr<httplib::Server> m_http;
  std::thread m_thread;
  int m_port = 0;
  std::string m_startError;

  std::mutex m_mutex;  // guards the members below
  std::condition_variable m_stopping;
  bool m_stopped = false;
  std::map<std::string, Fault> m_faults;
  std::function<void(const LoggedRequest&)> m_observer;
};

}  // namespace fakejellyfin
