/*
 * Keeps the first kListedProblems messages and counts later ones: the 21st only raises unlisted.
 */
#include "ui/recordvalues.h"

#include <utility>

namespace corvane::ui {

void RecordReading::Refuse(std::string problem) {
    if (errors.size() < kListedProblems) {
        errors.push_back(std::move(problem));
    } else {
        ++unlisted;
    }
}

}  // namespace corvane::ui
