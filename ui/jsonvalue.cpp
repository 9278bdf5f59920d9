/*
 * Checks a JSON value's type before reading it, so a value of the wrong type gives nothing rather
 * than the library's type error.
 */
#include "ui/jsonvalue.h"

namespace corvane::ui {

using Json = nlohmann::json;

std::optional<std::uint32_t> WholeNumber(const Json& value, std::uint32_t maximum) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= maximum) {
            return static_cast<std::uint32_t>(number);
        }
    } else if (value.is_number_integer()) {
        // Only numbers stored as signed get here. The sign is tested before the cast, which would
        // turn -1 into a huge value.
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && static_cast<std::uint64_t>(number) <= maximum) {
            return static_cast<std::uint32_t>(number);
        }
    }
    // Reached for 3.0 too, which the library holds as floating point.
    return std::nullopt;
}

std::optional<std::uint32_t> FieldValue(const ToolField& field, const Json& value) {
    if (field.kind == ValueKind::Formation) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        return ParseValue(field, value.get_ref<const std::string&>());
    }
    return WholeNumber(value, field.maximum);
}

std::string Quoted(const std::string& text) {
    // Letters beyond ASCII stay unescaped; the default error handler would throw on invalid UTF-8.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace corvane::ui
