/*
 * Runs HTTP requests without blocking the caller, on a libcurl that is looked up at run time.
 * Sending checks and configures a transfer, hands it to one shared multi handle and returns a
 * response whose done flag is still false. Data moves only while pump() runs: curl calls back with
 * headers and body, which gather in the transfer until it ends and are then moved into the
 * response. The caller and the transfer share that response, so it outlives the transfer. Failures
 * of any kind arrive as a finished response with transportError set, never as an exception or a
 * null pointer.
 */
#include "platform/services/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "core/text/text_utils.h"
#include "platform/services/log.h"

namespace platform {

namespace {

// A chain of eight redirects is followed; the ninth makes curl fail the transfer.
constexpr long kMaxRedirects = 8;
// A reply larger than this is not something the game asked for.
constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;
// Applied to the first address and to redirects alike, so a reply cannot steer the client to a
// local file or another protocol.
constexpr const char* kAllowedProtocols = "http,https";
constexpr std::string_view kCancelled = "request cancelled";
constexpr std::string_view kTooLarge = "reply larger than the client accepts";

// libcurl is loaded when the first request is made, so a game that never talks to the
// ranking server maps none of it, nor the TLS, LDAP and Kerberos libraries it brings.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The pointer types are taken from curl's own header, so calls through them are checked like
// direct ones although nothing links to the library. The field names drop the curl_ prefix, which
// find() needs in full.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
};

// Set once the library is loaded; every call below is made only after that.
CurlLibrary curl;

// Loads libcurl and starts it, once; false (and one log line) when it is not there.
bool curlReady() {
    // The outcome is kept for the life of the process: a failed load is not tried again, and later
    // callers just get false. The library is not closed after success, because the pointers in
    // curl lead into it.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            log::error(std::string("HTTP client unavailable: ") + dlerror());
            return;
        }
        // Gathers the absent names, so one log line lists them together instead of stopping at the
        // first.
        std::string missing;
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function) missing += std::string(missing.empty() ? "" : ", ") + name;
        };
        find(curl.global_init, "curl_global_init");
        find(curl.easy_init, "curl_easy_init");
        find(curl.easy_cleanup, "curl_easy_cleanup");
        find(curl.easy_setopt, "curl_easy_setopt");
        find(curl.easy_getinfo, "curl_easy_getinfo");
        find(curl.easy_strerror, "curl_easy_strerror");
        find(curl.slist_append, "curl_slist_append");
        find(curl.slist_free_all, "curl_slist_free_all");
        find(curl.multi_init, "curl_multi_init");
        find(curl.multi_cleanup, "curl_multi_cleanup");
        find(curl.multi_add_handle, "curl_multi_add_handle");
        find(curl.multi_remove_handle, "curl_multi_remove_handle");
        find(curl.multi_perform, "curl_multi_perform");
        find(curl.multi_info_read, "curl_multi_info_read");
        find(curl.multi_strerror, "curl_multi_strerror");
        if (!missing.empty()) {
            log::error(std::string("HTTP client unavailable: ") + kCurlLibrary + " lacks " + missing);
            return;
        }
        // Reached only with all pointers found, so a true result means that every field of curl
        // can be called.
        const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT);
        ready = code == CURLE_OK;
        if (!ready) log::error(std::string("HTTP client unavailable: ") + curl.easy_strerror(code));
    });
    return ready;
}

// A line break inside a header would let the text write headers of its own.
bool isSafeHeaderText(std::string_view text) {
    // A zero byte is refused too: curl takes C strings and would silently drop whatever follows
    // it.
    return text.find_first_of("\r\n") == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

// For requests that never reach the multi handle. The response is already done, so a caller that
// polls needs no separate path for early failures.
std::shared_ptr<HttpResponse> failedResponse(std::string error) {
    auto response = std::make_shared<HttpResponse>();
    response->transportError = true;
    response->error = std::move(error);
    response->done = true;
    return response;
}

// One request from send() to its end. Curl keeps raw pointers to this object, its error buffer and
// its request body, so it must stay at one address while the handle lives; hence no copies, and
// ownership through unique_ptr.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    std::string body;
    std::vector<std::pair<std::string, std::string>> replyHeaders;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    std::shared_ptr<HttpResponse> response = std::make_shared<HttpResponse>();

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes before the header list, since it refers to the list until it is cleaned
        // up.
        if (easy) curl.easy_cleanup(easy);
        if (headers) curl.slist_free_all(headers);
    }

    // Can be used once, as body and headers are moved out. A failed transfer also hands over what
    // had arrived by then, so callers must look at transportError before using the body. The done
    // flag is set after the other fields.
    void finish(bool transportError, long status, std::string error) {
        response->transportError = transportError;
        response->status = status;
        response->body = std::move(body);
        response->headers = std::move(replyHeaders);
        response->error = std::move(error);
        response->done = true;
    }
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit: a reply of exactly 67108864
    // bytes passes, one byte more aborts.
    if (transfer->body.size() + bytes > kMaxBodyBytes) {
        // Lets complete() tell this abort from other write failures, which curl reports with the
        // same code.
        transfer->tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// One header line at a time; a status line starts the headers of the next reply (a redirect
// or an interim answer), so only the final reply's remain.
std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        transfer->replyHeaders.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        // Splits at the first colon only, so "Date: 10:30:00" keeps "10:30:00" whole. Repeated
        // headers stay separate entries in order of arrival, and the blank line that ends the
        // headers has no colon and is skipped.
        transfer->replyHeaders.emplace_back(core::trim(line.substr(0, colon)), core::trim(line.substr(colon + 1)));
    }
    return bytes;
}

// Sets every option of one request; the reason it cannot be sent otherwise.
std::string configure(Transfer& t) {
    const HttpRequest& r = t.request;
    const bool post = r.method == "POST";
    if (!post && r.method != "GET") return "unsupported HTTP method \"" + r.method + "\"";
    if (r.url.empty()) return "empty URL";
    if (!isSafeHeaderText(r.contentType)) return "content type holds a line break";
    bool ownContentType = false;
    for (const auto& [name, value] : r.headers) {
        if (name.empty() || name.find(':') != std::string::npos || !isSafeHeaderText(name) ||
            !isSafeHeaderText(value)) {
            return "invalid request header \"" + name + "\"";
        }
        // A Content-Type among the caller's headers replaces the one from contentType, whatever
        // its letter case, so a POST does not send two. A GET gets none by default.
        ownContentType = ownContentType || core::equalsIgnoringAsciiCase(name, "Content-Type");
        t.headers = curl.slist_append(t.headers, (name + ": " + value).c_str());
    }
    if (post && !ownContentType) {
        t.headers = curl.slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
    }
    // Without this curl holds a larger POST body back waiting for a "100 Continue".
    t.headers = curl.slist_append(t.headers, "Expect:");

    CURL* e = t.easy;
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    if (curl.easy_setopt(e, CURLOPT_URL, r.url.c_str()) != CURLE_OK) return "invalid URL \"" + r.url + "\"";
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Negative values become 0, which curl reads as its default connect timeout here and as no
    // limit for the whole transfer below.
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(r.connectTimeoutMs, 0L));
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(r.totalTimeoutMs, 0L));
    curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, readHeader);
    curl.easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (post) {
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body hold zero bytes. Curl reads the option as a curl_off_t
        // through variadic arguments, so the cast is needed for the right width.
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Curl does not copy this data; it reads it from the request that the transfer owns.
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
    return {};
}

// Holds the transfers under way. There is no lock, so calls must not overlap between threads. Each
// entry of transfers_ has its handle attached to multi_, and whatever erases an entry must detach
// the handle before the transfer is destroyed.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() = default;

    ~CurlHttpClient() override {
        // Detaches the handles before the multi handle is cleaned up, and leaves callers that
        // still hold a response with a finished one.
        cancelAll();
        if (multi_) curl.multi_cleanup(multi_);
    }

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<const HttpResponse> send(HttpRequest request) override {
        if (!multi_ && curlReady()) multi_ = curl.multi_init();
        if (!multi_) return failedResponse("HTTP client unavailable");
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->easy = curl.easy_init();
        if (!transfer->easy) return failedResponse("cannot create an HTTP transfer");
        if (std::string problem = configure(*transfer); !problem.empty()) return failedResponse(std::move(problem));
        // Only queues the transfer; no data moves until the next pump().
        if (const CURLMcode code = curl.multi_add_handle(multi_, transfer->easy); code != CURLM_OK) {
            return failedResponse(curl.multi_strerror(code));
        }
        // Both copies are taken before the move below empties the transfer pointer.
        std::shared_ptr<const HttpResponse> response = transfer->response;
        CURL* key = transfer->easy;
        transfers_.emplace(key, std::move(transfer));
        return response;
    }

    // Must be called regularly, such as once a frame, or no request advances. It does what can be
    // done at once and returns without waiting for the network.
    void pump() override {
        if (!multi_ || transfers_.empty()) return;
        int running = 0;
        // An error here concerns the shared handle rather than one request, so every transfer is
        // failed.
        if (const CURLMcode code = curl.multi_perform(multi_, &running); code != CURLM_OK) {
            failAll(curl.multi_strerror(code));
            return;
        }
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi_, &queued)) {
            // The handle and result are passed by value because the message becomes invalid once
            // complete() detaches the handle.
            if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
        }
    }

    int inFlight() const override { return static_cast<int>(transfers_.size()); }

    void cancelAll() override { failAll(std::string(kCancelled)); }

private:
    void failAll(const std::string& error) {
        // The map is emptied before any response is finished. With nothing in flight the loop
        // makes no curl call, so this also works when the library was never loaded.
        auto transfers = std::move(transfers_);
        transfers_.clear();
        for (auto& [easy, transfer] : transfers) {
            curl.multi_remove_handle(multi_, easy);
            transfer->finish(true, 0, error);
        }
    }

    void complete(CURL* easy, CURLcode result) {
        const auto found = transfers_.find(easy);
        if (found == transfers_.end()) return;
        // Taken out of the map first, so that erasing the entry does not free the handle and error
        // buffer still used below.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        curl.multi_remove_handle(multi_, easy);
        // Success means that a reply came, whatever its status: a 404 ends with transportError
        // false and status 404.
        if (result == CURLE_OK) {
            long status = 0;
            curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            transfer->finish(false, status, {});
        } else if (transfer->tooLarge) {
            transfer->finish(true, 0, std::string(kTooLarge));
        } else {
            // The buffer usually says more than the general text for the code, which serves when
            // curl wrote nothing there.
            const std::string detail = transfer->errorBuffer.data();
            transfer->finish(true, 0, detail.empty() ? curl.easy_strerror(result) : detail);
        }
    }

    CURLM* multi_ = nullptr;  // made with the first request
    // Keyed by the handle because that is what curl's messages name.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }
std::unique_ptr<HttpClient> makeHttpClient() { return makeCurlHttpClient(); }

}  // namespace platform
