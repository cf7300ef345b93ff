#pragma once
// The forms a class's routes answer in, told apart by the path's ending: PREFIX KEY for the
// page, KEY.json, KEY.csv and, where the route offers one, KEY.xlsx.
#include <optional>
#include <string_view>

namespace server {

enum class ReplyForm { Page, Json, Csv, Xlsx };

struct FormedPath {
    std::string_view key;  // between the prefix and the ending, as sent
    ReplyForm form = ReplyForm::Page;
};

// Nothing when the path does not start with `prefix`. Without `offersWorkbook` a path
// ending in ".xlsx" keeps that ending in its key, as any other unknown ending does.
inline std::optional<FormedPath> formedPath(std::string_view path, std::string_view prefix, bool offersWorkbook) {
    if (!path.starts_with(prefix)) return std::nullopt;
    path.remove_prefix(prefix.size());
    struct Ending {
        std::string_view suffix;
        ReplyForm form;
    };
    constexpr Ending kEndings[] = {{".json", ReplyForm::Json}, {".csv", ReplyForm::Csv}, {".xlsx", ReplyForm::Xlsx}};
    for (const Ending& ending : kEndings) {
        if (ending.form == ReplyForm::Xlsx && !offersWorkbook) continue;
        if (path.ends_with(ending.suffix)) return FormedPath{path.substr(0, path.size() - ending.suffix.size()), ending.form};
    }
    return FormedPath{path, ReplyForm::Page};
}

}  // namespace server
