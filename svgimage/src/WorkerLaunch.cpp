/*
 * Starts a worker process at one end of a socket pair and ends it through a pidfd. LaunchWorker
 * makes the channel, has SpawnSetup prepare and spawn the child, opens a pidfd for it and then
 * sets its resource limits from outside with prlimit. The caller gets the pidfd and the host's end
 * of the channel only once all of that has worked; a failure after the spawn kills and reaps the
 * child first.
 */
#include "WorkerLaunch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ChannelFormat.h"
#include "SvgLimits.h"
#include "SystemError.h"

extern char** environ;

namespace svgimage {

namespace {

// posix_spawn's file actions and attributes, freed when this goes.
class SpawnSetup {
 public:
  SpawnSetup() {
    // Error codes are joined with |, so the result tells only that something failed, not what;
    // Prepare reports it as ENOMEM.
    m_failed = posix_spawn_file_actions_init(&m_actions) | posix_spawnattr_init(&m_attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&m_actions);
    posix_spawnattr_destroy(&m_attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The child's channel becomes its descriptor kWorkerChannel before its
  // standard streams are opened, in case the host has none and the channel
  // took the place of one; then every other descriptor goes.
  int Prepare(int childChannel) {
    int failed = m_failed;
    // The socket pair is close-on-exec; the descriptor that dup2 makes in the child is not, so it
    // outlives the exec.
    failed |= posix_spawn_file_actions_adddup2(&m_actions, childChannel, channel::kWorkerChannel);
    failed |= posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    failed |= posix_spawn_file_actions_addopen(&m_actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    failed |= posix_spawn_file_actions_addopen(&m_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    failed |= posix_spawn_file_actions_addclosefrom_np(&m_actions, channel::kWorkerChannel + 1);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // A spawned program inherits the caller's signal mask and its ignored signals. Both sets take
    // effect only through the flags given below.
    failed |= posix_spawnattr_setsigmask(&m_attributes, &none);
    failed |= posix_spawnattr_setsigdefault(&m_attributes, &all);
    failed |= posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    return failed != 0 ? ENOMEM : 0;
  }

  int Spawn(const std::string& program, pid_t& pid) {
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    return posix_spawn(&pid, program.c_str(), &m_actions, &m_attributes, arguments, environ);
  }

 private:
  posix_spawn_file_actions_t m_actions;
  posix_spawnattr_t m_attributes;
  int m_failed = 0;
};

// Sets both limits of `resource` to `value`, or to the hard limit the
// worker has from the host when that is lower.
using Resource = decltype(RLIMIT_DATA);
bool Limit(pid_t pid, Resource resource, rlim_t value, const char* what, std::string& error) {
  rlimit current{};
  if (prlimit(pid, resource, nullptr, &current) == 0) {
    // Raising a hard limit needs privilege, so the value is capped first: under a hard limit of
    // 512 MiB, a wish for 1 GiB becomes 512 MiB.
    value = std::min(value, current.rlim_max);
    const rlimit wanted{value, value};
    if (prlimit(pid, resource, &wanted, nullptr) == 0) {
      return true;
    }
  }
  error = std::string("cannot limit its ") + what + ": " + SystemErrorText(errno);
  return false;
}

bool GiveLimits(pid_t pid, const WorkerSettings& settings, std::string& error) {
  // A memoryLimit of 0 leaves the data segment as inherited. The chain stops at the first failure,
  // so `error` tells of that one.
  return (settings.memoryLimit == 0 || Limit(pid, RLIMIT_DATA, settings.memoryLimit, "memory", error)) &&
         Limit(pid, RLIMIT_CPU, kWorkerProcessorSeconds, "processor time", error) &&
         Limit(pid, RLIMIT_CORE, 0, "core files", error);
}

}  // namespace

bool LaunchWorker(const WorkerSettings& settings, LaunchedWorker& launched, std::string& error) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    error = "cannot make its channel: " + SystemErrorText(errno);
    return false;
  }
  UniqueFd ours(ends[0]);
  UniqueFd theirs(ends[1]);
  SpawnSetup setup;
  int failed = setup.Prepare(theirs.Get());
  pid_t pid = -1;
  if (failed == 0) {
    failed = setup.Spawn(settings.program, pid);
  }
  if (failed != 0) {
    error = SystemErrorText(failed);
    return false;
  }
  // The host must drop its copy of the child's end: while it stayed open, the channel would not
  // read as ended when the worker ends.
  theirs.Reset();
  UniqueFd pidfd(pidfd_open(pid, 0));
  if (!pidfd.Valid()) {
    error = "cannot keep hold of it: " + SystemErrorText(errno);
    // Without a pidfd EndWorker cannot be used, so the child is killed and reaped by its pid.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
  }
  if (!GiveLimits(pid, settings, error)) {
    EndWorker(pidfd.Get());
    return false;
  }
  launched.pidfd = std::move(pidfd);
  launched.channel = std::move(ours);
  return true;
}

siginfo_t EndWorker(int pidfd) {
  // A worker that has already ended keeps its own exit status or signal, so this kill does not
  // hide how it ended.
  pidfd_send_signal(pidfd, SIGKILL, nullptr, 0);
  siginfo_t ended{};
  // Only an interrupted wait is repeated; any other failure, such as a child already reaped
  // elsewhere, ends the loop.
  while (waitid(P_PIDFD, static_cast<id_t>(pidfd), &ended, WEXITED) != 0 && errno == EINTR) {
  }
  return ended;
}

}  // namespace svgimage
