/*
 * Runs a test body in a forked process and turns the wait status into a ChildEnd that can be
 * printed. The child leaves through _exit, so it never returns into the caller's code.
 * DropRootInChild changes the calling process for good, so it belongs inside the body.
 */
#include "childprocess.h"

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace corvane {

std::string ChildEnd::Describe() const {
    if (exited) {
        return "exit " + std::to_string(status);
    }
    if (signalled) {
        return "signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    }
    return "unknown end";
}

ChildEnd RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        int status = 125;
        // An exception must not unwind past this point, or the child would go on running its copy
        // of the caller's stack.
        try {
            status = body();
        } catch (...) {
            status = 125;
        }
        ::_exit(status);
    }
    int wstatus = 0;
    pid_t waited = -1;
    // A signal handled in the parent can interrupt the wait, so EINTR means wait again.
    do {
        waited = ::waitpid(pid, &wstatus, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    ChildEnd end;
    end.exited = WIFEXITED(wstatus);
    end.status = end.exited ? WEXITSTATUS(wstatus) : -1;
    end.signalled = WIFSIGNALED(wstatus);
    end.signal = end.signalled ? WTERMSIG(wstatus) : 0;
    return end;
}

bool DropRootInChild() {
    if (::geteuid() != 0) {
        return true;
    }
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* nobody = ::getpwnam("nobody")) {
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    // The order matters: setuid comes last because giving up root also gives up the right to
    // change groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
           ::geteuid() == uid;
}

}  // namespace corvane
