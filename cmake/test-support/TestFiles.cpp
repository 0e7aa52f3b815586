/*
 * Gives tests a private folder, device nodes inside it, and a way to run code without root's
 * rights. A typical order is to make the folder, open it to others, fill it, then run the body in
 * a child whose answer returns through a pipe. Failures come back as an empty path or a reason
 * text, so a test can skip instead of failing.
 */
#include "TestFiles.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace mivu::test_files {
namespace {

constexpr uid_t kNobody = 65534;

// True when the process is no root's or has given root up; else errno.
bool DropRoot() {
  if (geteuid() != 0) {
    return true;
  }
  // The order matters: setgroups and setgid need root's rights, which setuid takes away for good,
  // so the user id goes last.
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
    return false;
  }
  // A successful call leaves errno unspecified, so it is set here for the caller's message in case
  // the process is still root.
  errno = EPERM;
  return geteuid() != 0;
}

}  // namespace

std::string MakeTempFolder(const std::string& prefix) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's inside pattern itself, so pattern holds the real path afterwards.
  // It is not reached when the temporary path lookup failed.
  return !error && mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

std::string MakeCharacterDevice(const std::string& path, unsigned major, unsigned minor) {
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) {
    return "cannot make a device in the test's folder: " + std::string(std::strerror(errno));
  }
  // mknod can succeed on a file system mounted without devices; only opening the node shows that
  // it works.
  const int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    // The reason is saved first because unlink may change errno.
    const std::string reason = std::strerror(errno);
    unlink(path.c_str());
    return "the test's folder holds no usable device (a file system mounted without devices?): " + reason;
  }
  close(descriptor);
  return "";
}

UnprivilegedRun RunWithoutRoot(const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) {
    return {"no pipe: " + std::string(std::strerror(errno)), ""};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    // The first byte tells the parent what follows: R for the body's text, S for a skip reason. A
    // body that returns an empty string still sends "R", so it differs from a child that died
    // silently.
    const std::string text =
        DropRoot() ? "R" + body() : "S" + std::string("cannot give up root: ") + std::strerror(errno);
    for (size_t done = 0; done < text.size();) {
      const ssize_t count = write(ends[1], text.data() + done, text.size() - done);
      if (count <= 0) break;
      done += static_cast<size_t>(count);
    }
    // _exit skips the exit handlers and stream buffers inherited from the parent, which would
    // otherwise run or be flushed twice.
    _exit(0);
  }
  // While the parent holds a write end, read would never report the end of the data.
  close(ends[1]);
  std::string text;
  char buffer[4096];
  // Reading comes before waitpid: a child whose text overfills the pipe blocks until someone
  // reads, so waiting first could hang both.
  for (ssize_t count; (count = read(ends[0], buffer, sizeof(buffer))) > 0;) {
    text.append(buffer, static_cast<size_t>(count));
  }
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || text.empty()) {
    return {"", "the child process ended without an answer"};
  }
  return text[0] == 'S' ? UnprivilegedRun{text.substr(1), ""} : UnprivilegedRun{"", text.substr(1)};
}

void LetEveryoneThrough(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::permissions(folder,
                               std::filesystem::perms::others_read | std::filesystem::perms::others_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec,
                               std::filesystem::perm_options::add, ignored);
}

}  // namespace mivu::test_files
