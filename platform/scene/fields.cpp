#include "platform/scene/fields.h"

#include <stdexcept>

namespace platform {

std::int32_t argInt(const nlohmann::json& arg) {
    if (arg.is_number()) return arg.get<std::int32_t>();
    if (arg.is_boolean()) return arg.get<bool>() ? 1 : 0;
    if (arg.is_string()) return std::stoi(arg.get<std::string>());
    throw std::invalid_argument("expected a whole number, got " + arg.dump());
}

std::string argString(const nlohmann::json& arg) {
    if (arg.is_string()) return arg.get<std::string>();
    if (arg.is_null()) return {};
    return arg.dump();
}

bool argBool(const nlohmann::json& arg) {
    if (arg.is_boolean()) return arg.get<bool>();
    if (arg.is_number()) return arg.get<double>() != 0.0;
    if (arg.is_string()) return arg.get<std::string>() == "true";
    return false;
}

}  // namespace platform
