/*
 * Turns a question into a task dialog whose button ids are the answer indexes shifted by
 * kFirstAnswer, then shifts the pressed id back. Whatever is no answer, such as a cancel or a
 * dialog that failed to open, comes back as the question's escapeAnswer.
 */
#include "questionbox.h"

#include <commctrl.h>

#include "errorbox.h"
#include "systemtext.h"

namespace corvane {
namespace {

// Button ids: 100 and up for the answers, so none is taken for IDCANCEL, which closing the box
// and Escape give.
constexpr int kFirstAnswer = 100;

}  // namespace

int AskQuestion(HWND owner, const ui::Question& question) {
    std::vector<std::wstring> texts;
    for (const std::string& answer : question.answers) {
        texts.push_back(SystemText(answer));
    }
    // The buttons point into the strings of texts, which is therefore filled completely first:
    // growing it later could move them and leave the pointers dangling.
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        buttons.push_back({kFirstAnswer + static_cast<int>(k), texts[k].c_str()});
    }
    const std::wstring caption = ApplicationCaption();
    const std::wstring text = SystemText(question.text);
    const std::wstring details = SystemText(question.details);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    // Escape and the close box answer with IDCANCEL.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = text.c_str();
    config.pszContent = details.empty() ? nullptr : details.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = kFirstAnswer + question.defaultAnswer;
    int pressed = 0;
    if (FAILED(::TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) {
        return question.escapeAnswer;
    }
    // Answer 1 has id 101 and gives 1; IDCANCEL, which is 2, gives -98 and so the escape answer.
    const int answer = pressed - kFirstAnswer;
    if (answer < 0 || answer >= static_cast<int>(buttons.size())) {
        return question.escapeAnswer;
    }
    return answer;
}

}  // namespace corvane
