// Runs a piece of a test in a forked child whose view of the machine has been
// changed: another host name, another user database, no /proc. The changes
// live in the child's own namespaces and vanish with it. They need the
// privileges of root (CAP_SYS_ADMIN); where the machine does not grant them,
// RunInSandbox gives nullopt and the test should skip.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace pelvane_test {

// Runs `prepare` and then `body` in a child process; returns what `body`
// returned, or nullopt when the sandbox could not be set up. A body that
// throws or a child that dies gives a text saying so, which no expectation
// matches: a crash must fail the test, not skip it.
inline std::optional<std::string> RunInSandbox(const std::function<bool()>& prepare,
                                               const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(channel[0]);
    // '1' and the body's text, or '0' when the sandbox could not be set up.
    // Nothing may escape: the test framework would go on running in the child.
    std::string report;
    try {
      report = prepare() ? "1" + body() : "0";
    } catch (const std::exception& e) {
      report = std::string("1<the body threw: ") + e.what() + ">";
    } catch (...) {
      report = "1<the body threw>";
    }
    const char* next = report.data();
    std::size_t left = report.size();
    while (left > 0) {
      const ssize_t n = write(channel[1], next, left);
      if (n <= 0) break;
      next += n;
      left -= static_cast<std::size_t>(n);
    }
    // No exit handlers: they belong to the parent's test run.
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char chunk[256];
  ssize_t n;
  while ((n = read(channel[0], chunk, sizeof chunk)) > 0)
    report.append(chunk, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!report.empty() && report[0] == '0') return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty() || report[0] != '1') {
    return "<the sandboxed child did not finish; wait status " + std::to_string(status) + ">";
  }
  return report.substr(1);
}

// Gives the process a host name of its own.
inline bool EnterHostName(const std::string& name) {
  return unshare(CLONE_NEWUTS) == 0 && sethostname(name.data(), name.size()) == 0;
}

// Gives the process a mount namespace of its own whose changes do not
// propagate back to the machine.
inline bool EnterPrivateMounts() {
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Replaces /etc/passwd with `content` for this process.
inline bool EnterPasswd(const std::string& content) {
  if (!EnterPrivateMounts()) return false;
  char path[] = "/tmp/pelvane-passwd-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  // Readable by every user, as the real one is.
  const bool written = fchmod(fd, 0644) == 0 && write(fd, content.data(), content.size()) ==
                                                    static_cast<ssize_t>(content.size());
  close(fd);
  const bool mounted = written && mount(path, "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
  unlink(path);
  return mounted;
}

// Hides /proc, so that the process cannot read its own executable's path.
inline bool HideProc() {
  return EnterPrivateMounts() && mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

}  // namespace pelvane_test
