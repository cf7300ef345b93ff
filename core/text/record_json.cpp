/*
 * Moves values between JSON objects and records whose fields are described at run time by a
 * RecordLayout. Reading goes from fillFromJson to fillField, which checks the JSON type against
 * the field's kind and calls fillFromJson again for list elements; toJson recurses in the same way
 * when writing. The path grows with each level of reading, so that an error can name the exact
 * member. Both directions switch on FieldKind, so a new kind needs a case in each.
 */
#include "core/text/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/text/float_chars.h"

namespace core {

namespace {

using nlohmann::json;

// Room for the shortest round-trip text of any float ("-1.17549435e-38").
constexpr std::size_t floatTextCapacity = 32;

// Being noreturn, it lets wholeNumber end in a call to it without a return statement, and lets
// callers go on as if their check had passed.
[[noreturn]] void fail(const std::string& path, const std::string& expected, const json& value) {
    throw RecordJsonError("member \"" + path + "\": expected " + expected + ", got " + value.type_name());
}

// The outermost object has an empty path, so its members get no leading dot; "items[2]" and
// "value" give "items[2].value".
std::string memberPath(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

// JSON numbers arrive as unsigned, signed or floating point, and each form needs its own range
// check before the cast to T. The width named in the error comes from the digit count, 63 for the
// 64-bit type against 31 for the 32-bit one.
template <class T>
T wholeNumber(const json& value, const std::string& path) {
    constexpr auto lowest = std::numeric_limits<T>::min();
    constexpr auto highest = std::numeric_limits<T>::max();
    const std::string expected = std::numeric_limits<T>::digits > std::numeric_limits<std::int32_t>::digits
                                     ? "a 64-bit whole number"
                                     : "a 32-bit whole number";
    // Must come before the signed test: nlohmann's is_number_integer is true for unsigned values
    // too, and one above the signed 64-bit maximum would turn negative when read as std::int64_t.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(highest)) fail(path, expected, value);
        return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < lowest || number > highest) fail(path, expected, value);
        return static_cast<T>(number);
    }
    if (value.is_number_float()) {
        // The lowest value is a negated power of two, exact as a double; its negation is one
        // past the highest, so a half-open range fits both widths.
        const double number = value.get<double>();
        const double low = static_cast<double>(lowest);
        // For 32 bits the range runs from -2147483648 up to but not including 2147483648, so
        // 2147483647.0 passes and 2147483648.0 fails. NaN fails the trunc comparison, and
        // infinities fail the range.
        if (std::trunc(number) == number && number >= low && number < -low) return static_cast<T>(number);
    }
    fail(path, expected, value);
}

void fillField(const FieldInfo& field, void* record, const json& value, const std::string& path) {
    switch (field.kind) {
    case FieldKind::Int32: field.in<std::int32_t>(record) = wholeNumber<std::int32_t>(value, path); break;
    case FieldKind::Int64: field.in<std::int64_t>(record) = wholeNumber<std::int64_t>(value, path); break;
    case FieldKind::Float: {
        if (!value.is_number()) fail(path, "a number", value);
        const double number = value.get<double>();
        // A finite double beyond the float range, such as 1e39, has no defined conversion, so it
        // is refused before the cast. Infinities and NaN do convert and are let through.
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
            fail(path, "a number within a 32-bit float", value);
        }
        field.in<float>(record) = static_cast<float>(number);
        break;
    }
    case FieldKind::Double:
        if (!value.is_number()) fail(path, "a number", value);
        field.in<double>(record) = value.get<double>();
        break;
    case FieldKind::Text:
        if (!value.is_string()) fail(path, "a string", value);
        field.in<std::string>(record) = value.get_ref<const std::string&>();
        break;
    case FieldKind::Bool:
        if (!value.is_boolean()) fail(path, "true or false", value);
        field.in<bool>(record) = value.get<bool>();
        break;
    case FieldKind::List: {
        if (!value.is_array()) fail(path, "an array", value);
        const ListAccess& access = *field.list;
        void* list = field.address(record);
        // Start from empty so that no element keeps a value from the record's default list.
        access.resize(list, 0);
        access.resize(list, value.size());
        const RecordLayout& element = access.elementLayout();
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The index becomes part of the path, so a fault inside the third element of "items"
            // is reported under "items[2]".
            detail::fillFromJson(element, access.element(list, i), value[i], path + "[" + std::to_string(i) + "]");
        }
        break;
    }
    }
}

json floatValue(float number) {
    // There are no digits to shorten here; nlohmann writes a non-finite number as null, which
    // fillFromJson then reads as "keep the default".
    if (!std::isfinite(number)) return number;
    char text[floatTextCapacity];
    const auto end = shortestScientific(text, text + sizeof text, number).ptr;
    // strtod needs a terminated string, so the digits up to `end` are copied into one first.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

}  // namespace

namespace detail {

// Fields are filled in layout order and an error leaves the earlier ones changed. recordFromJson
// is not affected, as its half-filled local record is dropped when the exception passes.
void fillFromJson(const RecordLayout& layout, void* record, const json& object, const std::string& path) {
    if (!object.is_object()) {
        if (path.empty()) {
            throw RecordJsonError("expected a JSON object for " + layout.typeName + ", got " + object.type_name());
        }
        fail(path, "an object", object);
    }
    for (const FieldInfo& field : layout.fields) {
        const auto member = object.find(field.name);
        if (member == object.end() || member->is_null()) continue;
        fillField(field, record, *member, memberPath(path, field.name));
    }
}

json toJson(const RecordLayout& layout, const void* record) {
    json object = json::object();
    for (const FieldInfo& field : layout.fields) {
        json& member = object[field.name];
        switch (field.kind) {
        case FieldKind::Int32: member = field.in<std::int32_t>(record); break;
        case FieldKind::Int64: member = field.in<std::int64_t>(record); break;
        case FieldKind::Float: member = floatValue(field.in<float>(record)); break;
        case FieldKind::Double: member = field.in<double>(record); break;
        case FieldKind::Text: member = field.in<std::string>(record); break;
        case FieldKind::Bool: member = field.in<bool>(record); break;
        case FieldKind::List: {
            const ListAccess& access = *field.list;
            // The const_cast only serves to obtain the address; the list is then read through size
            // and constElement and not changed.
            const void* list = field.address(const_cast<void*>(record));
            const RecordLayout& element = access.elementLayout();
            // Set before the loop so that an empty list is written as [] and not as null.
            member = json::array();
            for (std::size_t i = 0; i < access.size(list); ++i) {
                member.push_back(toJson(element, access.constElement(list, i)));
            }
            break;
        }
        }
    }
    return object;
}

json parseJsonText(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw RecordJsonError(std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace detail

std::string compactJson(const nlohmann::json& value) { return value.dump(); }

}  // namespace core
