#include "widgets/questionbox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/errorbox.h"

namespace corvane {
namespace {

QuestionSink& sink() {
    static QuestionSink questionSink;
    return questionSink;
}

bool showQuestionBox(const QString& caption, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Warning, caption, text);
    box.setInformativeText(details);
    QPushButton* overwrite = box.addButton(QCoreApplication::translate("QuestionBox", "Overwrite"),
                                           QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == overwrite;
}

}  // namespace

void setQuestionSink(QuestionSink questionSink) {
    sink() = std::move(questionSink);
}

bool askToOverwrite(const QString& text, const QString& details) {
    const QString caption = applicationCaption(QCoreApplication::applicationFilePath());
    if (sink()) {
        return sink()(caption, text, details);
    }
    return showQuestionBox(caption, text, details);
}

}  // namespace corvane
