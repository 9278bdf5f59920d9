#pragma once
// A field's value as JSON holds it, in a patch and in a JSON dump: a whole number, or a
// formation's text (tool/fieldcatalog.h: ParseValue).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "ui/fieldcatalog.h"

namespace corvane::ui {

// A whole number that JSON holds, if it lies in 0..maximum; nothing for any other value.
std::optional<std::uint32_t> WholeNumber(const nlohmann::json& value, std::uint32_t maximum);
// A value that fits the field, or nothing.
std::optional<std::uint32_t> FieldValue(const ToolField& field, const nlohmann::json& value);
// A text as a JSON string, for messages; bytes that are not UTF-8 are replaced.
std::string Quoted(const std::string& text);

}  // namespace corvane::ui
