// The file watch on Linux: the kernel's inotify, read when its descriptor becomes readable.
// A watch of its own costs less at start-up than Qt's general one, which is built for many
// paths and loads code the window has no other use for.

#include <sys/inotify.h>
#include <unistd.h>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "widgets/filesystemname.h"
#include "widgets/filewatch.h"

namespace corvane {
namespace {

constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
// In the folder only what happens to the file's name: another file renamed to it, the
// file removed or created anew. The file's own watch sees its writes.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;

}  // namespace

struct FileWatch::Watch {
    int descriptor = -1;
    QSocketNotifier* notifier = nullptr;
    std::string file;
    std::string name;  // the file's name in its folder
    int fileWatch = -1;
    int folderWatch = -1;

    void forget(int& watch) {
        if (watch >= 0) {
            inotify_rm_watch(descriptor, watch);  // fails harmlessly for a watch already gone
            watch = -1;
        }
    }

    // Drains what the kernel has queued; tells whether any of it concerned the file.
    bool readEvents() {
        alignas(inotify_event) char buffer[4096];
        bool any = false;
        for (;;) {
            const ssize_t length = read(descriptor, buffer, sizeof buffer);
            if (length < 0 && errno == EINTR) {
                continue;
            }
            if (length <= 0) {
                return any;
            }
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // The watched file or folder is gone: its watch ended with it.
                if ((event->mask & IN_IGNORED) != 0 && event->wd == fileWatch) {
                    fileWatch = -1;
                } else if ((event->mask & IN_IGNORED) != 0 && event->wd == folderWatch) {
                    folderWatch = -1;
                }
                any = any || event->wd != folderWatch || event->len == 0 ||
                      std::strcmp(event->name, name.c_str()) == 0;
            }
        }
    }
};

FileWatch::FileWatch(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
    watch_->descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_->descriptor < 0) {
        return;  // no watch (the system's limit of watchers reached): nothing is told
    }
    watch_->notifier = new QSocketNotifier(watch_->descriptor, QSocketNotifier::Read, this);
    connect(watch_->notifier, &QSocketNotifier::activated, this, [this] {
        if (watch_->readEvents()) {
            emit changed();
        }
    });
}

FileWatch::~FileWatch() {
    if (watch_->descriptor >= 0) {
        delete watch_->notifier;
        close(watch_->descriptor);
    }
}

void FileWatch::watch(const QString& file) {
    clear();
    if (watch_->descriptor < 0) {
        return;
    }
    const QFileInfo info(file);
    watch_->file = fileSystemName(info.absoluteFilePath());
    watch_->name = fileSystemName(info.fileName());
    watch_->folderWatch = inotify_add_watch(
        watch_->descriptor, fileSystemName(info.absolutePath()).c_str(), kFolderEvents);
    rewatchFile();
}

void FileWatch::clear() {
    if (watch_->descriptor < 0) {
        return;
    }
    watch_->forget(watch_->fileWatch);
    watch_->forget(watch_->folderWatch);
    watch_->file.clear();
    watch_->name.clear();
}

void FileWatch::rewatchFile() {
    if (watch_->descriptor < 0 || watch_->file.empty()) {
        return;
    }
    // The same file keeps its watch; a new file under the name gets one of its own.
    const int watch = inotify_add_watch(watch_->descriptor, watch_->file.c_str(), kFileEvents);
    if (watch != watch_->fileWatch) {
        watch_->forget(watch_->fileWatch);
    }
    watch_->fileWatch = watch;
}

}  // namespace corvane
