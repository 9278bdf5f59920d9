#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace corvane {

// Tells when a file, or the folder that holds it, changes on disk: written, replaced,
// removed or created anew. One change may be told once for several events that came
// together. Where the system cannot watch, nothing is told.
class FileWatch : public QObject {
    Q_OBJECT

public:
    explicit FileWatch(QObject* parent);
    ~FileWatch() override;

    // Watches this file and its folder, in place of what was watched.
    void watch(const QString& file);
    // Watches nothing.
    void clear();
    // Watches the file again under its name: a file replaced by another (written beside it
    // and renamed over it, or removed and written anew) is a new file to the system.
    void rewatchFile();

signals:
    void changed();

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace corvane
