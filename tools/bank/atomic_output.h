#pragma once
// A file written beside its final place and renamed into place only once it is complete,
// so a failed or interrupted run leaves the old file (or none) and never half a file.
#include <filesystem>

namespace bank {

class AtomicOutput {
public:
    // Throws std::runtime_error when the target's folder does not exist.
    explicit AtomicOutput(std::filesystem::path target);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    const std::filesystem::path& temporaryPath() const { return temporary_; }

    // Moves the finished file into place. Throws std::runtime_error when that fails.
    void commit();

private:
    void removeTemporary() const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace bank
