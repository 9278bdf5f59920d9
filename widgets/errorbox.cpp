#include "widgets/errorbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace corvane {
namespace {

ErrorMessageSink& Sink() {
    static ErrorMessageSink sink;
    return sink;
}

void ShowCriticalBox(const ErrorMessage& message) {
    QMessageBox box(QMessageBox::Critical, message.caption, message.text, QMessageBox::Ok);
    box.setInformativeText(message.informativeText);
    // A path reads best on one line, and the user may want to copy it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setWordWrap(false);
    }
    box.exec();
}

}  // namespace

void setErrorMessageSink(ErrorMessageSink sink) {
    Sink() = std::move(sink);
}

void setMessageSink(MessageSink sink) {
    if (!sink) {
        Sink() = nullptr;
        return;
    }
    Sink() = [sink = std::move(sink)](const ErrorMessage& message) {
        sink(message.caption, message.text);
    };
}

QString applicationCaption(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    const qsizetype stop = name.indexOf('.');
    if (stop >= 0) {
        name.truncate(stop);
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
    }
    return name;
}

QString messageText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) {
        return message + '.';
    }
    return message;
}

void showErrorMessage(const QString& message, const QString& informativeText) {
    const ErrorMessage shown{applicationCaption(QCoreApplication::applicationFilePath()),
                             messageText(message), informativeText};
    if (Sink()) {
        Sink()(shown);
    } else {
        ShowCriticalBox(shown);
    }
}

}  // namespace corvane
