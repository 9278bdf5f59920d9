#pragma once
// Runs one event's work so that no exception crosses Qt's event loop: an I/O error
// (or any other failure) is shown in the error box and ends that event only.

#include <QString>
#include <exception>

#include "data/ioerror.h"
#include "widgets/errorbox.h"

namespace corvane {

template <class Work>
void runGuarded(Work&& work) {
    try {
        work();
    } catch (const IoError& error) {
        showErrorMessage(QString::fromStdString(error.message()));
    } catch (const std::exception& error) {
        showErrorMessage(QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace corvane
