#pragma once
// Where and why a text stops being JSON, in the tool's own words rather than the JSON
// library's: the line and column where its parser stopped, counted from 1 as editors count
// them, and what stands there. Patches and the records of a dump are described alike.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvane::ui {

// Why text, which the parser refused with error, is no JSON ("not valid JSON at line 3,
// column 7: ',' where it cannot stand"). document names the text in advice ("the patch").
std::string WhyNotJson(std::string_view text, const nlohmann::json::parse_error& error,
                       std::string_view document);

}  // namespace corvane::ui
