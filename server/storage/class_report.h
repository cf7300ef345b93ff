#pragma once
// What a class's results add up to for its teacher: per student, per question and per
// topic group. Both databases read the results and their answers in one snapshot and
// leave the sums to this, so they count alike.
#include "server/storage/class_records.h"

namespace server {

// `snapshot` holds the class's visible results, by id, with their answer lines. Stored
// lines that no longer read are left out of the sums; the results are kept. Every
// question's groupId is 0: the database does not know the banks (see QuestionBanks::groupOf).
ClassReport buildClassReport(ClassSnapshot snapshot);

// The settings of a class's row: a class from before settings (or with a text that no longer
// reads) has the defaults with no groups, and takes results as it always did.
core::ClassSettings storedClassSettings(const std::optional<std::string>& json);

}  // namespace server
