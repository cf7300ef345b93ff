#pragma once
// The class routes: the projector board of a class, the JSON its script polls (also the
// game's check of a typed code), and the spreadsheet of its results. They speak in plain
// replies, so any HTTP layer can carry them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/http/page_cache.h"
#include "server/page/page_texts.h"
#include "server/storage/ranking_storage.h"

namespace server {

struct ServiceReply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // An HTML page: it takes the page's security headers.
    bool page = false;
};

class ClassService {
public:
    // A topic group's name in a language ("EN", "PT", "SP"); "" when unknown.
    using GroupNames = std::function<std::string(std::int32_t groupId, std::string_view lang)>;

    // `publicUrl`: the server's address for the board's join link (parsePublicUrl's form);
    // empty: the request's Host. `groupNames` names the topics sent by id.
    ClassService(RankingStorage& storage, std::size_t cachedReplies, std::string publicUrl,
                 GroupNames groupNames = {});

    // "/class/CODE", "/class/CODE.json" and "/class/CODE.csv".
    static bool handles(std::string_view path);

    // A GET of one of those paths; `host` is the request's Host header. A StorageError when
    // the database cannot be read.
    ServiceReply get(std::string_view path, PageLanguage language, std::string_view host);

private:
    template <class Build>
    std::string cached(const std::string& key, const std::string& code, bool& known, Build&& build);

    // The address the board's join link starts with.
    std::optional<std::string> joinBase(std::string_view host) const;

    RankingStorage& storage_;
    PageCache cache_;
    std::string publicUrl_;
    GroupNames groupNames_;
};

}  // namespace server
