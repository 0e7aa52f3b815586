#pragma once

#include <mivu/c-api/pvr_general.h>

#include <string>

namespace tunora {

// What the connection manager calls on the PVR instance. The instance
// implements ReportConnectionState by passing it on to the host's
// connection-state call of its PVR base (mivu::addon::CInstancePVRClient).
class IConnectionListener {
 public:
  virtual ~IConnectionListener() = default;

  // Tells the host of a new connection state; `connection` names the server.
  virtual void ReportConnectionState(const std::string& connection, PVR_CONNECTION_STATE state,
                                     const std::string& message) = 0;
  // The server stopped answering, or the manager stops.
  virtual void ConnectionLost() = 0;
  // The server answers again: set the connection up (login check, loads).
  // False when that failed; the manager asks again after each later
  // successful ping.
  virtual bool ConnectionEstablished() = 0;
};

}  // namespace tunora
