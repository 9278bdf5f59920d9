/*
 * Shows an error in a modal box, or hands it to a sink when one is set. Both setters fill the same
 * single sink, so the last call wins, and showErrorBox looks at it for each message.
 */
#include "widgets/errorbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

#include "ui/messagetext.h"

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
    // The label is found by the name Qt gives it inside the box; if there is none, the text keeps
    // its wrapping.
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
    // An empty sink must clear the stored one. Wrapped in the lambda below, it would count as set
    // and the box would not appear.
    if (!sink) {
        Sink() = nullptr;
        return;
    }
    // This kind of sink gets caption and text only; the informative text is dropped.
    Sink() = [sink = std::move(sink)](const ErrorMessage& message) {
        sink(message.caption, message.text);
    };
}

QString applicationCaption(const QString& programPath) {
    return QString::fromStdString(
        ui::ApplicationCaption(QFileInfo(programPath).fileName().toStdString()));
}

QString messageText(const QString& message) {
    return QString::fromStdString(ui::WithFullStop(message.toStdString()));
}

void showErrorBox(const ErrorMessage& message) {
    if (Sink()) {
        Sink()(message);
    } else {
        ShowCriticalBox(message);
    }
}

void showErrorMessage(const QString& message, const QString& informativeText) {
    showErrorBox({applicationCaption(QCoreApplication::applicationFilePath()), messageText(message),
                  informativeText});
}

}  // namespace corvane
