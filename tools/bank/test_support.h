/*
 * Gives tests a place of their own on disk, valid rows to spoil and ways to look at the problems
 * found. The folder lives as long as its ScratchFolder object, so paths taken from it must not be
 * used afterwards. The sample bank's questions point at its own group and level, which lets a test
 * break one field and expect just that fault.
 */
#pragma once
// Shared by the tool's tests: a scratch folder per test, and small valid rows to break.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/bank/bank_model.h"

namespace bank::testing {

// A fresh folder named after the running test, removed again at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        // GoogleTest returns null here when no test is running, so a ScratchFolder must be created
        // inside a test, not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart, but two objects in the same test would share
        // one path, so create one per test.
        std::string name = std::string("zentrove_bank_") + info->test_suite_name() + "_" + info->name() + "_" +
                           std::to_string(::getpid());
        // Names of parameterized tests contain slashes, which would otherwise become nested
        // folders.
        for (auto& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // A crashed run skips the destructor and process ids recur, so leftovers are cleared
        // first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code overload is needed because an exception leaving a destructor would end
        // the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the original still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

    // Creates parent folders, so names like "EN/notes.txt" work. Binary mode keeps line endings as
    // given, and the temporary stream closes before the path is returned.
    std::filesystem::path write(const std::string& name, const std::string& content) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path path_;
};

inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The default group and level 1 match the rows that validBank adds.
inline Card validCard(int id, int group = 1) {
    Card card;
    card.id = id;
    card.grupo_id = group;
    card.nivel_id = 1;
    card.enunciado = "Which planet is the largest?";
    card.enunciado_a = "Mars";
    card.enunciado_b = "Jupiter";
    card.enunciado_c = "Venus";
    card.enunciado_d = "Mercury";
    card.enunciado_e = "Pluto";
    card.correta = "b";
    card.dica = "It has a great red spot.";
    card.comentario = "Jupiter is more than twice as massive as all other planets together.";
    card.where = "bank:" + std::to_string(id);
    return card;
}

// One group, one level and `count` valid questions in that group.
inline Bank validBank(int count, const std::string& name = "EN") {
    Bank bank;
    bank.name = name;
    bank.groups.push_back({1, "Astronomy", name + ":group"});
    bank.levels.push_back({1, "Basic", name + ":level"});
    // Ids start at 101, so a count of 3 gives 101, 102 and 103.
    for (int i = 1; i <= count; ++i) bank.cards.push_back(validCard(100 + i));
    return bank;
}

// Whether some problem's location and reason contain the given texts.
inline bool hasProblem(const Problems& problems, const std::string& where, const std::string& reason) {
    // Both texts must be found in the same problem. They match as substrings, so "a.jsonl:2" also
    // fits "a.jsonl:21".
    for (const auto& problem : problems) {
        if (problem.where.find(where) != std::string::npos && problem.reason.find(reason) != std::string::npos) {
            return true;
        }
    }
    return false;
}

inline std::string describe(const Problems& problems) {
    std::string text;
    for (const auto& problem : problems) text += formatProblem(problem) + "\n";
    return text;
}

}  // namespace bank::testing
