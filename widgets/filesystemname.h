#pragma once
// Paths between Qt's strings and the file layer's: on Windows the file layer takes UTF-8
// (it speaks UTF-16 to the system), elsewhere the bytes the file system names files by.
// Qt's own 8-bit file names would be the ANSI code page on Windows and lose letters.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace corvane {

inline std::string fileSystemName(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

inline QString fromFileSystemName(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

}  // namespace corvane
