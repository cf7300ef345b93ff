#include "tools/bank/atomic_output.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bank {

namespace {

// SQLite keeps a journal beside a file it writes; a crash can leave one behind.
constexpr const char* kJournalSuffix = "-journal";

}  // namespace

AtomicOutput::AtomicOutput(std::filesystem::path target) : target_(std::move(target)) {
    auto folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        throw std::runtime_error("cannot write " + target_.string() + ": the folder " + folder.string() +
                                 " does not exist");
    }
    if (std::filesystem::is_directory(target_, code)) {
        throw std::runtime_error("cannot write " + target_.string() + ": it is a folder");
    }
    // The process id keeps two runs that write the same file from sharing a temporary.
    temporary_ = folder / ("." + target_.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    removeTemporary();
}

AtomicOutput::~AtomicOutput() {
    if (!committed_) removeTemporary();
}

void AtomicOutput::commit() {
    std::error_code code;
    std::filesystem::rename(temporary_, target_, code);
    if (code) {
        removeTemporary();
        throw std::runtime_error("cannot write " + target_.string() + ": " + code.message());
    }
    committed_ = true;
}

void AtomicOutput::removeTemporary() const {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    std::filesystem::remove(temporary_.string() + kJournalSuffix, ignored);
}

}  // namespace bank
