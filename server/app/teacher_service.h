#pragma once
// The teacher's routes, behind the class's secret link: the page, its JSON and the
// spreadsheets (GET /teacher/TOKEN, .json, .csv, .xlsx) and the page's changes (POST
// /teacher/TOKEN: close, reopen, new settings). Every link that opens no class, for
// whatever reason, gets the same 404, which names no class. Every reply is kept by no cache
// and sends no referrer.
#include <string>
#include <string_view>

#include "server/app/class_service.h"
#include "server/app/question_banks.h"
#include "server/page/page_texts.h"
#include "server/storage/ranking_storage.h"

namespace server {

inline constexpr std::string_view kTeacherPrefix = "/teacher/";

class TeacherService {
public:
    TeacherService(RankingStorage& storage, const QuestionBanks& banks);

    // Every path under /teacher/: those that are no teacher's route are answered 404 here too.
    static bool handles(std::string_view path);

    // `done` names the change just made, for the page to say so. A StorageError when the
    // database cannot be read.
    ServiceReply get(std::string_view path, std::string_view done, PageLanguage language);
    // A form of the page; a redirect back to the page once the change is stored.
    ServiceReply post(std::string_view path, std::string_view body, PageLanguage language);

    // The headers of every reply under /teacher/, whoever makes it.
    static void addPrivacyHeaders(ServiceReply& reply);

private:
    RankingStorage& storage_;
    const QuestionBanks& banks_;
};

}  // namespace server
