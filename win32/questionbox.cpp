// The question box (questionbox.h).

#include "questionbox.h"

#include <commctrl.h>

#include "errorbox.h"
#include "systemtext.h"

namespace corvane {
namespace {

// The answer that Escape and the close box give has the system's cancel identity, IDCANCEL,
// which the task dialog answers them with; the others 100 and up.
constexpr int kFirstAnswer = 100;

// With three answers and escapeAnswer 2, the buttons get the ids 100, 101 and IDCANCEL.
int ButtonId(const ui::Question& question, int answer) {
    return answer == question.escapeAnswer ? IDCANCEL : kFirstAnswer + answer;
}

// The inverse of ButtonId: 101 gives answer 1, while IDCANCEL or an id outside the answers gives
// the escape answer.
int AnswerOf(const ui::Question& question, int button) {
    const int answer = button - kFirstAnswer;
    if (button == IDCANCEL || answer < 0 || answer >= static_cast<int>(question.answers.size())) {
        return question.escapeAnswer;
    }
    return answer;
}

}  // namespace

int AskQuestion(HWND owner, const ui::Question& question) {
    // The buttons point into these strings, so the vector is completed first: growing it later
    // could move the strings and leave the pointers dangling.
    std::vector<std::wstring> texts;
    for (const std::string& answer : question.answers) {
        texts.push_back(SystemText(answer));
    }
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        buttons.push_back({ButtonId(question, static_cast<int>(k)), texts[k].c_str()});
    }
    // The config holds only pointers to these texts, so they are named locals that live until the
    // dialog returns.
    const std::wstring caption = ApplicationCaption();
    const std::wstring text = SystemText(question.text);
    const std::wstring details = SystemText(question.details);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = text.c_str();
    config.pszContent = details.empty() ? nullptr : details.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    // Mapped like the buttons, since the default may be the escape answer, whose id is IDCANCEL.
    config.nDefaultButton = ButtonId(question, question.defaultAnswer);
    int pressed = IDCANCEL;
    // A dialog that could not be shown counts as escaped, so the caller still gets an answer.
    if (FAILED(::TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) {
        return question.escapeAnswer;
    }
    return AnswerOf(question, pressed);
}

}  // namespace corvane
