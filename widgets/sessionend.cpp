#include "widgets/sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace corvane {
namespace {

class ManagerRequest : public SessionEnd {
public:
    explicit ManagerRequest(QSessionManager& manager) : manager_(manager) {}

    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};

}  // namespace

void onSessionEnding(QObject* receiver, std::function<void(SessionEnd&)> handler) {
    // The request is answered before the signal returns: the connection is direct.
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, receiver,
        [handler = std::move(handler)](QSessionManager& manager) {
            ManagerRequest request(manager);
            handler(request);
        },
        Qt::DirectConnection);
}

}  // namespace corvane
