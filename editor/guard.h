#pragma once
// Runs one event's work so that no exception crosses Qt's event loop: an I/O error
// (or any other failure) is shown in the error box and ends that event only. The box's
// text is the error's message; the file the failed step worked on, when the error names
// one, stands below it so the user knows where to look, and below that the error's
// details when it has any.

#include <QDir>
#include <QString>
#include <exception>

#include "data/ioerror.h"
#include "widgets/errorbox.h"
#include "widgets/filesystemname.h"

namespace corvane {

// A path of the file layer as the user reads it: decoded as the file system names
// files, with the platform's separators.
inline QString shownPath(const std::string& path) {
    return QDir::toNativeSeparators(fromFileSystemName(path));
}

template <class Work>
void runGuarded(Work&& work) {
    try {
        work();
    } catch (const IoError& error) {
        QString where = shownPath(error.path());
        if (!error.details().empty()) {
            where += QStringLiteral("\n\n") + shownPath(error.details());
        }
        showErrorMessage(QString::fromStdString(error.message()), where);
    } catch (const std::exception& error) {
        showErrorMessage(QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace corvane
