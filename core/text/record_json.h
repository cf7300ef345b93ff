#pragma once
// JSON objects onto described records (core/sql/record.h) and back, by member name.
//
// Reading: a member fills the field of the same name; a missing member or null keeps the
// field's default; members without a field are ignored. Whole-number fields take JSON
// integers (or whole floating-point numbers) in their range, floating-point fields any
// number, text fields strings, flags booleans, list fields arrays of objects. Anything else
// is a RecordJsonError naming the member by its path, such as "items[2].value".
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/sql/record.h"

namespace core {

class RecordJsonError : public std::runtime_error {
    using runtime_error::runtime_error;
};

namespace detail {
void fillFromJson(const RecordLayout& layout, void* record, const nlohmann::json& object, const std::string& path);
nlohmann::json toJson(const RecordLayout& layout, const void* record);
nlohmann::json parseJsonText(std::string_view text);
}  // namespace detail

template <DescribedRecord R>
R recordFromJson(const nlohmann::json& object) {
    R record{};
    detail::fillFromJson(recordLayout<R>(), &record, object, "");
    return record;
}

// Parses the text first; a syntax error is a RecordJsonError too, with nlohmann's position.
template <DescribedRecord R>
R recordFromJsonText(std::string_view text) {
    return recordFromJson<R>(detail::parseJsonText(text));
}

// Every field by name; floats are written with their own shortest digits
// (0.1f as 0.1, not 0.100000001490116).
template <DescribedRecord R>
nlohmann::json recordToJson(const R& record) {
    return detail::toJson(recordLayout<R>(), &record);
}

// No whitespace anywhere: {"Grupos":[4,2,9]}. Text that is not valid UTF-8 is an error
// (nlohmann::json::type_error), never silently replaced.
std::string compactJson(const nlohmann::json& value);

}  // namespace core
