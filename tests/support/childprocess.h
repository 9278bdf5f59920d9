#pragma once
// Running a piece of a test in a child process: for what changes the whole process (a
// resource limit, a signal's disposition, the current folder, the user) or may kill it.

#include <functional>
#include <string>

namespace corvane {

// How a child ended.
struct ChildEnd {
    bool exited = false;  // ended through _exit; status holds its exit status
    int status = -1;
    bool signalled = false;  // killed by a signal; signal holds its number
    int signal = 0;

    // "exit 3", "signal 25 (File size limit exceeded)", for failure messages.
    std::string Describe() const;
};

// Forks, runs body in the child and ends the child with body's return value as its exit
// status (an exception escaping body gives status 125); waits for it. The child never
// writes a core file. Throws std::runtime_error when the fork or the wait fails.
ChildEnd RunInChild(const std::function<int()>& body);

// For use inside a child: when the process runs as root, becomes the unprivileged user
// "nobody" (uid and gid 65534 when there is no such entry), with no supplementary groups,
// so that file permissions apply as to any user. Returns false when that fails; true also
// when the process was not root to begin with.
bool DropRootInChild();

}  // namespace corvane
