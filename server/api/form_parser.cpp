/*
 * Turns either kind of body into the same map from field name to optional text, so later checks
 * need not know how a result was sent. An error with an empty field name concerns the body as a
 * whole; otherwise it names the field at fault.
 */
#include "server/api/form_parser.h"

#include <nlohmann/json.hpp>

#include "server/api/url_decoding.h"

namespace server {

ParseResult<SubmittedFields> parseFormBody(std::string_view body) {
    auto pairs = splitNameValues(body);
    if (!pairs) return ParseResult<SubmittedFields>::failure("", "the form has a broken percent escape");
    SubmittedFields fields;
    for (auto& pair : *pairs) {
        // Looked up after decoding and before emplace, which would silently keep the first value.
        if (fields.contains(pair.name)) {
            return ParseResult<SubmittedFields>::failure(pair.name, "field " + pair.name + " is given twice");
        }
        fields.emplace(std::move(pair.name), std::move(pair.value));
    }
    return ParseResult<SubmittedFields>::success(std::move(fields));
}

ParseResult<SubmittedFields> parseJsonBody(std::string_view body) {
    // Without exceptions, a syntax error yields a discarded value, which must be tested before
    // anything else.
    auto document = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return ParseResult<SubmittedFields>::failure("", "the body is not valid JSON");
    if (!document.is_object()) return ParseResult<SubmittedFields>::failure("", "the body must be a JSON object");
    SubmittedFields fields;
    for (const auto& [name, value] : document.items()) {
        if (value.is_null()) {
            fields.emplace(name, std::nullopt);
        } else if (value.is_string()) {
            // The text "90" and the number 90 end up the same.
            fields.emplace(name, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // Numbers written with a fraction or exponent, such as 90.0, are not integers to the
            // library and are refused below.
            fields.emplace(name, value.dump());
        } else {
            return ParseResult<SubmittedFields>::failure(name, name + " must be a text or a whole number");
        }
    }
    return ParseResult<SubmittedFields>::success(std::move(fields));
}

}  // namespace server
