/*
 * Finds and calls a component's operations by running its describe() with a visitor that notes
 * each name and keeps the wanted one. No table is stored, so each call describes the component
 * afresh. The arg helpers turn a JSON argument into the type an operation needs.
 */
#include "platform/scene/fields.h"

#include <limits>
#include <stdexcept>

#include "platform/scene/component.h"
#include "platform/scene/layout_loader.h"

namespace platform {

namespace {
class OperationFinder : public Fields {
public:
    explicit OperationFinder(std::string_view wanted = {}) : wanted_(wanted) {}
    std::vector<std::string> names;
    Operation found;

protected:
    void visitOperation(std::string_view name, Operation call) override {
        names.emplace_back(name);
        // With two operations of the same name, the first described wins.
        if (name == wanted_ && !found) found = std::move(call);
    }

private:
    std::string_view wanted_;
};
}  // namespace

std::vector<std::string> operationNames(Component& component) {
    OperationFinder finder;
    component.describe(finder);
    return finder.names;
}

// False means no such operation; what the operation itself throws passes to the caller.
bool callOperation(Component& component, std::string_view name, const nlohmann::json& arg) {
    OperationFinder finder(name);
    component.describe(finder);
    if (!finder.found) return false;
    finder.found(arg);
    return true;
}

std::int32_t argInt(const nlohmann::json& arg) {
    // Through a double, which holds every int32 and every JSON integer's magnitude, so that a
    // number out of range is an error instead of a value cut to fit.
    if (arg.is_number()) {
        double value = arg.get<double>();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            throw std::out_of_range("a whole number out of range: " + arg.dump());
        // Drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
        return static_cast<std::int32_t>(value);
    }
    if (arg.is_boolean()) return arg.get<bool>() ? 1 : 0;
    // Text without a leading number, or with one beyond int, makes stoi throw.
    if (arg.is_string()) return std::stoi(arg.get<std::string>());
    throw std::invalid_argument("expected a whole number, got " + arg.dump());
}

std::string argString(const nlohmann::json& arg) {
    // Taken directly, since dump() would put quotes around it; a number such as 5 goes through
    // dump() and gives "5".
    if (arg.is_string()) return arg.get<std::string>();
    if (arg.is_null()) return {};
    return arg.dump();
}

}  // namespace platform
