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

ChoiceSink& choiceSink() {
    static ChoiceSink sinkOfChoices;
    return sinkOfChoices;
}

int showChoiceBox(const QString& caption, const Question& question) {
    QMessageBox box(QMessageBox::Warning, caption, question.text);
    box.setInformativeText(question.details);
    QList<QPushButton*> buttons;
    for (int k = 0; k < question.answers.size(); ++k) {
        const auto role =
            k == question.escapeAnswer ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons << box.addButton(question.answers[k], role);
    }
    box.setDefaultButton(buttons.value(question.defaultAnswer));
    box.setEscapeButton(buttons.value(question.escapeAnswer));
    box.exec();
    const auto clicked = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return clicked < 0 ? question.escapeAnswer : static_cast<int>(clicked);
}

}  // namespace

void setChoiceSink(ChoiceSink sink) {
    choiceSink() = std::move(sink);
}

int askQuestion(const Question& question) {
    const QString caption = applicationCaption(QCoreApplication::applicationFilePath());
    if (choiceSink()) {
        return choiceSink()(caption, question);
    }
    return showChoiceBox(caption, question);
}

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
