#pragma once
// One thing wrong with a bank, its sources or an import, and where it is.
#include <string>
#include <vector>

namespace bank {

struct Problem {
    // "file:line" for a text source, "file:table:id" for a bank file, or just a file.
    std::string where;
    std::string reason;
};

using Problems = std::vector<Problem>;

inline std::string formatProblem(const Problem& problem) {
    if (problem.where.empty()) return problem.reason;
    return problem.where + ": " + problem.reason;
}

inline std::string lineLocation(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

inline void append(Problems& to, const Problems& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace bank
