/*
 * Puts a question with several answers to the user and returns the index of the one chosen.
 * askQuestion works out the caption, then hands both to the installed sink or, when that is empty,
 * to a modal message box.
 */
#include "widgets/questionbox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/errorbox.h"

namespace corvane {
namespace {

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
        // Kept in answer order because the box may arrange its buttons by role: with three
        // answers, a click on the second returns 1 wherever it stands.
        buttons << box.addButton(question.answers[k], role);
    }
    box.setDefaultButton(buttons.value(question.defaultAnswer));
    box.setEscapeButton(buttons.value(question.escapeAnswer));
    box.exec();
    const auto clicked = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // No match in the list (indexOf gives -1) counts as the escape answer.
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

}  // namespace corvane
