/*
 * Turns a posted body, a form or a JSON object, into one set of named optional texts, so later
 * checks need not know which format was sent. Both parsers report bad input as a ParseResult
 * failure and refuse a repeated name. Names from the input pass through shownInput before they
 * enter an error.
 */
#include "server/api/form_parser.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "server/api/url_decoding.h"

namespace server {

ParseResult<SubmittedFields> parseFormBody(std::string_view body) {
    auto pairs = splitNameValues(body);
    if (!pairs) return ParseResult<SubmittedFields>::failure("", "the form has a broken percent escape");
    SubmittedFields fields;
    for (auto& pair : *pairs) {
        // Tested before emplace, which would keep the first value and silently drop the second.
        if (fields.contains(pair.name)) {
            const std::string name = shownInput(pair.name);
            return ParseResult<SubmittedFields>::failure(name, "field " + name + " is given twice");
        }
        fields.emplace(std::move(pair.name), std::move(pair.value));
    }
    return ParseResult<SubmittedFields>::success(std::move(fields));
}

ParseResult<SubmittedFields> parseJsonBody(std::string_view body) {
    // A member given twice is refused as a form's field is: readers differ on which one counts.
    std::set<std::string> names;
    // The parsed object holds a name only once, so a repeat has to be caught in the callback,
    // while parsing.
    std::optional<std::string> repeated;
    auto noteNames = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 is the outermost object; names inside nested objects are not noted.
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && !names.insert(parsed.get<std::string>()).second &&
            !repeated) {
            repeated = parsed.get<std::string>();
        }
        return true;
    };
    auto document = nlohmann::json::parse(body, noteNames, /*allow_exceptions=*/false);
    // A repeat counts only in a complete object; broken JSON is reported as invalid instead.
    if (!document.is_discarded() && document.is_object() && repeated) {
        const std::string name = shownInput(*repeated);
        return ParseResult<SubmittedFields>::failure(name, "field " + name + " is given twice");
    }
    if (document.is_discarded()) return ParseResult<SubmittedFields>::failure("", "the body is not valid JSON");
    if (!document.is_object()) return ParseResult<SubmittedFields>::failure("", "the body must be a JSON object");
    SubmittedFields fields;
    for (const auto& [name, value] : document.items()) {
        if (value.is_null()) {
            fields.emplace(name, std::nullopt);
        } else if (value.is_string()) {
            fields.emplace(name, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // The number -4 becomes the text -4, while 1.5 and 1e2 are floating point to the
            // library and fall to the refusal below.
            fields.emplace(name, value.dump());
        } else {
            const std::string shown = shownInput(name);
            return ParseResult<SubmittedFields>::failure(shown, shown + " must be a text or a whole number");
        }
    }
    return ParseResult<SubmittedFields>::success(std::move(fields));
}

}  // namespace server
