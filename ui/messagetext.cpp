#include "ui/messagetext.h"

#include "ui/lettercase.h"

namespace corvane::ui {

std::string WithFullStop(std::string message) {
    // In UTF-8 every byte of a character beyond ASCII comes after the full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

std::string ApplicationCaption(std::string_view programFileName) {
    const std::string_view name = programFileName.substr(0, programFileName.find('.'));
    std::string caption;
    caption.reserve(name.size());
    std::size_t at = 0;
    if (at < name.size()) {
        AppendCharacter(caption, NextCharacter(name, at));
    }
    while (at < name.size()) {
        AppendCharacter(caption, SmallLetter(NextCharacter(name, at)));
    }
    return caption;
}

}  // namespace corvane::ui
