/*
 * Keeps a growing sorted set of answered fields and subtracts it from each new conflict list. Both
 * steps are single-pass merges, so every list passed in must already follow FieldOrder.
 */
#include "model/answeredfields.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace corvane {
namespace {

// The order of TableMerge's lists: scenarios first, by record, then by field.
bool FieldOrder(const FieldPlace& a, const FieldPlace& b) {
    const auto key = [](const FieldPlace& place) {
        // False sorts before true, which puts scenarios first.
        return std::tuple(place.table != TableKind::Scenarios, place.record, place.field);
    };
    return key(a) < key(b);
}

}  // namespace

std::vector<FieldPlace> AnsweredFields::Unanswered(const std::vector<FieldPlace>& conflicts) const {
    std::vector<FieldPlace> left;
    std::set_difference(conflicts.begin(), conflicts.end(), answered_.begin(), answered_.end(),
                        std::back_inserter(left), FieldOrder);
    return left;
}

void AnsweredFields::Answer(const std::vector<FieldPlace>& fields) {
    std::vector<FieldPlace> all;
    // Merged into a new vector, as the output must not overlap answered_; a field in both lists
    // stays single.
    std::set_union(answered_.begin(), answered_.end(), fields.begin(), fields.end(),
                   std::back_inserter(all), FieldOrder);
    answered_ = std::move(all);
}

}  // namespace corvane
