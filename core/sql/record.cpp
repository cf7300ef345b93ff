/*
 * Supplies the two steps recordLayout runs around describe(): the readable type name for messages
 * before it, and the check of the finished table after it, whose throw leaves the static table
 * unbuilt so that the next use tries again.
 */
#include "core/sql/record.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace core::detail {

void validateLayout(const RecordLayout& layout) {
    auto fail = [&](const std::string& reason) {
        throw std::logic_error("record " + layout.typeName + ": " + reason);
    };
    std::set<std::string_view> names;
    int keys = 0;
    for (const FieldInfo& field : layout.fields) {
        if (field.name.empty()) fail("a field has an empty name");
        if (!names.insert(field.name).second) fail("two fields are named \"" + field.name + "\"");
        if (field.key) ++keys;
    }
    if (keys > 1) fail("more than one key field");
}

std::string readableTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace core::detail
