#include "widgets/errorbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace corvane {
namespace {

MessageSink& Sink() {
    static MessageSink sink;
    return sink;
}

void ShowCriticalBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

void setMessageSink(MessageSink sink) {
    Sink() = std::move(sink);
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

void showErrorMessage(const QString& message) {
    const QString caption = applicationCaption(QCoreApplication::applicationFilePath());
    const QString text = messageText(message);
    if (Sink()) {
        Sink()(caption, text);
    } else {
        ShowCriticalBox(caption, text);
    }
}

}  // namespace corvane
