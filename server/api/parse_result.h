#pragma once
// The outcome of reading client input: a value, or a message naming what was wrong.
#include <optional>
#include <string>
#include <utility>

namespace server {

struct InputError {
    // The query part or form field at fault; empty when the input as a whole is unreadable.
    std::string field;
    std::string message;
};

template <class T>
struct ParseResult {
    std::optional<T> value;
    InputError error;

    static ParseResult success(T v) { return {std::move(v), {}}; }
    static ParseResult failure(std::string field, std::string message) {
        return {std::nullopt, {std::move(field), std::move(message)}};
    }
    bool ok() const { return value.has_value(); }
};

}  // namespace server
