// The map from command id to handler (commandhandlers.h).

#include "commandhandlers.h"

namespace corvane {

void CommandHandlers::OnUserCommand(int id, Handler handler) {
    handlers_.insert_or_assign(id, Entry{std::move(handler), false});
}

void CommandHandlers::OnKeyCommand(int id, Handler handler) {
    handlers_.insert_or_assign(id, Entry{std::move(handler), true});
}

void CommandHandlers::Run(int id, int code, HWND control, bool showing) const {
    const auto found = handlers_.find(id);
    if (found != handlers_.end() && (found->second.runsWhileShowing || !showing)) {
        found->second.handler(code, control);
    }
}

}  // namespace corvane
