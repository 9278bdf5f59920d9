#pragma once
// What one Save has asked the user about: the fields both programs changed that a question
// has named and the user has answered. Another program may write again while a question is
// open; the follow-up question names only the fields not answered yet.

#include <vector>

#include "model/tablemerge.h"

namespace corvane {

class AnsweredFields {
public:
    // The fields of conflicts (in TableMerge's order) not answered yet, in that order.
    std::vector<FieldPlace> Unanswered(const std::vector<FieldPlace>& conflicts) const;
    // The user answered for these fields.
    void Answer(const std::vector<FieldPlace>& fields);

private:
    std::vector<FieldPlace> answered_;  // in TableMerge's order
};

}  // namespace corvane
