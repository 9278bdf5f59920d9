#pragma once
// The sample's scenario table read straight from the bytes of the sample file, for tests that
// compute what the presenter should find without asking the session.

#include <cstdint>
#include <vector>

#include "data/tables.h"
#include "model/fieldtable.h"
#include "samplegen.h"

namespace corvane::ui::testing {

// The stored value of a field of each scenario the window offers, from the file's bytes.
inline std::vector<std::uint32_t> SampleScenarioValues(ScenarioField field) {
    const std::vector<std::uint8_t> file = sample::MakeSampleFile();
    std::vector<std::uint32_t> values;
    for (int scenario = 0; scenario < kEditableScenarioCount; ++scenario) {
        const std::size_t at =
            kScenarioTableOffset + static_cast<std::size_t>(scenario) * kScenarioRecordSize;
        values.push_back(ReadField(file.data() + at, LayoutOf(field)));
    }
    return values;
}

// The scenarios that name squad in either slot, by the file's bytes.
inline std::vector<int> SampleScenariosUsing(std::uint32_t squad) {
    const std::vector<std::uint32_t> first = SampleScenarioValues(ScenarioField::FirstSquad);
    const std::vector<std::uint32_t> second = SampleScenarioValues(ScenarioField::SecondSquad);
    std::vector<int> users;
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (first[k] == squad || second[k] == squad) {
            users.push_back(static_cast<int>(k));
        }
    }
    return users;
}

}  // namespace corvane::ui::testing
