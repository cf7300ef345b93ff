#include "server/storage/submission.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace server {

namespace {

nlohmann::json nullable(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

std::string recordFingerprint(const Submission& submission) {
    const NewRecord& record = submission.record;
    nlohmann::json fields = nlohmann::json::array({record.user, record.institute, record.country, record.score,
                                                   record.time, record.dificulty, nullable(record.ratio)});
    const bool played = !submission.answers.empty() || submission.classRevision;
    if (submission.classCode || submission.topics || played) {
        fields.push_back(nullable(submission.classCode));
        fields.push_back(nullable(submission.topics));
    }
    if (played) {
        fields.push_back(submission.answers.empty() ? nlohmann::json(nullptr)
                                                    : nlohmann::json(core::formatAnswers(submission.answers)));
        fields.push_back(submission.classRevision ? nlohmann::json(*submission.classRevision) : nlohmann::json(nullptr));
    }
    return fields.dump();
}

bool playedUnder(const core::ClassSettings& settings, const Submission& submission) {
    if (settings.groups.empty()) return true;
    if (submission.classRevision != settings.revision) return false;
    if (submission.record.dificulty != core::dificultyOfChances(settings.chances)) return false;
    for (std::int32_t group : submission.topicGroups) {
        if (!std::binary_search(settings.groups.begin(), settings.groups.end(), group)) return false;
    }
    if (settings.questions.empty()) return true;
    return std::all_of(submission.answers.begin(), submission.answers.end(), [&](const core::QuestionAnswer& a) {
        return std::find(settings.questions.begin(), settings.questions.end(), a.questionId) != settings.questions.end();
    });
}

}  // namespace server
