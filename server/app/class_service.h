#pragma once
// The class routes: the projector board of a class, the JSON its script polls (also the
// game's check of a typed code), and the spreadsheet of its results. They speak in plain
// replies, so any HTTP layer can carry them.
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
    ClassService(RankingStorage& storage, std::size_t cachedReplies);

    // "/class/CODE", "/class/CODE.json" and "/class/CODE.csv".
    static bool handles(std::string_view path);

    // A GET of one of those paths. A StorageError when the database cannot be read.
    ServiceReply get(std::string_view path, PageLanguage language);

private:
    template <class Build>
    std::string cached(const std::string& key, const std::string& code, bool& known, Build&& build);

    RankingStorage& storage_;
    PageCache cache_;
};

}  // namespace server
