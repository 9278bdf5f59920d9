// The file watch where the system has no inotify: Qt's watcher of paths.

#include <QFileInfo>
#include <QFileSystemWatcher>

#include "widgets/filewatch.h"

namespace corvane {

struct FileWatch::Watch {
    QFileSystemWatcher* watcher = nullptr;
    QString file;
};

FileWatch::FileWatch(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
    watch_->watcher = new QFileSystemWatcher(this);
    connect(watch_->watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::changed);
    connect(watch_->watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::changed);
}

FileWatch::~FileWatch() = default;

void FileWatch::watch(const QString& file) {
    // Comes before the assignment below, because clear() also empties the stored path.
    clear();
    watch_->file = file;
    // The folder is watched too, so a file created or renamed into place is noticed while the file
    // itself has no watch.
    watch_->watcher->addPaths({file, QFileInfo(file).absolutePath()});
}

void FileWatch::clear() {
    const QStringList watched = watch_->watcher->files() + watch_->watcher->directories();
    // Qt warns when removePaths gets an empty list.
    if (!watched.isEmpty()) {
        watch_->watcher->removePaths(watched);
    }
    watch_->file.clear();
}

void FileWatch::rewatchFile() {
    // Qt drops a removed or renamed file from files(), so a path missing there needs adding again,
    // once something exists under it.
    if (!watch_->file.isEmpty() && !watch_->watcher->files().contains(watch_->file) &&
        QFileInfo::exists(watch_->file)) {
        watch_->watcher->addPath(watch_->file);
    }
}

}  // namespace corvane
