// Any bytes as a result post, as a form and as JSON: parsed, validated and turned into
// a reply without a crash, and every reply is JSON the game can read. A class field that is
// refused names one of the class fields; topic lines that pass their checks read back the
// same and make a class board that is JSON, and answer lines that pass read back the same.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/class_answers.h"
#include "server/api/class_fields.h"
#include "server/api/form_parser.h"
#include "server/api/json_writer.h"
#include "server/api/submission_validator.h"
#include "server/page/class_board.h"

namespace {

void check(const server::ParseResult<server::SubmittedFields>& fields) {
    if (!fields.ok()) {
        if (!nlohmann::json::accept(server::errorJson(fields.error))) __builtin_trap();
        return;
    }
    auto record = server::validateSubmission(*fields.value);
    if (!record.ok()) {
        if (!nlohmann::json::accept(server::errorJson(record.error))) __builtin_trap();
        return;
    }
    auto extra = server::validateClassFields(*fields.value, *record.value);
    if (!extra.ok()) {
        const std::string& field = extra.error.field;
        if (field != "class" && field != "topics" && field != "answers" && field != "classRevision") __builtin_trap();
        if (!nlohmann::json::accept(server::errorJson(extra.error))) __builtin_trap();
    } else {
        const auto& answers = extra.value->answers;
        if (!answers.empty() && core::parseAnswers(core::formatAnswers(answers)) != answers) __builtin_trap();
    }
    if (extra.ok() && extra.value->topics) {
        if (!server::parseTopicLines(*extra.value->topics).ok()) __builtin_trap();
        server::ClassSnapshot snapshot;
        snapshot.results.push_back({{1, *record.value, false, 0}, extra.value->topics, std::nullopt});
        const std::string board = server::classBoardJson(server::buildClassBoard(snapshot));
        if (!nlohmann::json::accept(board) || board.find('<') != std::string::npos) __builtin_trap();
    }
    server::PageResult page;
    page.records.push_back({1, *record.value, false, 0});
    const std::string reply = server::pageJson(page, true);
    if (!nlohmann::json::accept(reply)) __builtin_trap();
    if (reply.find("<html>") != std::string::npos || reply.find("Not found") != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    check(server::parseFormBody(input));
    check(server::parseJsonBody(input));
    return 0;
}
