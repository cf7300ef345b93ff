#pragma once
// A class as the server keeps it, the results sent under its code, and what the teacher's
// page reads of them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/class_settings.h"
#include "server/api/ranking_record.h"

namespace server {

struct ClassInfo {
    std::string code;
    std::string name;
    // Seconds since the epoch.
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> closedAt;
    // Results stored under the code, hidden ones too.
    std::int64_t results = 0;
    // What every match in the class plays; a class from before settings has the defaults
    // with no groups.
    core::ClassSettings settings;

    bool open() const { return !closedAt.has_value(); }
};

struct ClassResult {
    RankingRecord record;
    // The result's topic lines as sent, when it came with them.
    std::optional<std::string> topics;
    // The result's answer lines as sent (see core/class_answers.h), when it came with them.
    std::optional<std::string> answers;
};

// A class and its visible results, by id, read in one snapshot.
struct ClassSnapshot {
    ClassInfo info;
    std::vector<ClassResult> results;
    std::uint64_t revision = 0;
};

// Right and shown answers of one topic group. Results from older games name their groups
// instead (in the player's language); those tallies keep the name and have group id 0.
struct GroupTally {
    std::int32_t groupId = 0;
    std::string legacyName;
    std::int64_t right = 0;
    std::int64_t shown = 0;
};

// A student is one (User, Institute) pair.
struct StudentReport {
    std::string user, institute, country;
    // Class results stored.
    std::int64_t attempts = 0;
    // By Score, then Time, then the earlier.
    RankingRecord best;
    // Over all attempts (accuracy = right / shown).
    std::int64_t right = 0, shown = 0;
    // Over all attempts: id tallies by group id, then name tallies by name.
    std::vector<GroupTally> topics;
};

struct QuestionReport {
    // groupId from the banks, 0 when unknown.
    std::int32_t questionId = 0, groupId = 0;
    std::int64_t shown = 0, right = 0;
    // 'a'..'d', 0 when nobody chose a wrong answer; on a tie the first letter.
    char commonestWrong = 0;
    std::int64_t commonestWrongCount = 0;
};

struct ClassReport {
    ClassInfo info;                         // includes settings
    std::vector<ClassResult> results;       // every visible class result, oldest first
    std::vector<StudentReport> students;    // by name
    std::vector<QuestionReport> questions;  // by questionId
    std::vector<GroupTally> topics;         // by group id, whole class; then name tallies by name
    std::uint64_t revision = 0;             // of the snapshot it was read in
};

}  // namespace server
