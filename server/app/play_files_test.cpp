/*
 * Checks the routes end to end: a fixture writes a small game folder, installs it in a real router
 * and compares whole replies, while two plain tests cover the name rules and a folder that does
 * not exist. Requests go through splitTarget and dispatch, so decoding of the target and choice of
 * route are tested along with the file handling.
 */
#include "server/app/play_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "server/http/router.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// Exactly twelve lower-case hexadecimal digits between dots, so it counts as named by its
// contents.
constexpr const char* kWasm = "zentrove.0123456789ab.wasm";

class PlayFilesTest : public ::testing::Test {
protected:
    // A private folder per run holds the game's folder and, beside it, a secret it must never serve,
    // so runs side by side never remove each other's files.
    PlayFilesTest()
        : root_(fs::temp_directory_path() / ("zentrove-play-" + std::to_string(getpid()) + "-" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
          folder_(root_ / "play") {
        fs::create_directories(folder_);
        write("index.html", "<!DOCTYPE html>page");
        write("sw.js", "worker");
        write(kWasm, "plain wasm");
        // Its text differs from the plain file's and is not real gzip data, so a body shows at
        // once which of the two files was read.
        write(std::string(kWasm) + ".gz", "gzip wasm");
        fs::create_directories(root_ / "zentrove-play-secret");
        std::ofstream(root_ / "zentrove-play-secret" / "key") << "secret";
        // The PlayFiles here is a temporary, gone after this statement; the tests work because the
        // route keeps its own copy.
        PlayFiles(folder_).install(router_);
    }
    ~PlayFilesTest() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& body) { std::ofstream(folder_ / name) << body; }

    // Sends one GET through the router. The reply is read as soon as dispatch returns, so this
    // relies on the handler answering before then. An empty encoding sends no Accept-Encoding
    // header at all.
    HttpResponse get(const std::string& target, const std::string& encoding = "") {
        HttpRequest request;
        request.method = "GET";
        request.target = target;
        if (!encoding.empty()) request.headers.emplace_back("Accept-Encoding", encoding);
        splitTarget(request);
        HttpResponse response;
        router_.dispatch(request, [&](HttpResponse r) { response = std::move(r); });
        return response;
    }
    // Names are compared exactly, case included. A header that is absent gives "", the same as an
    // empty one, and the tests use that to expect no Content-Encoding.
    static std::string header(const HttpResponse& response, const std::string& name) {
        for (const auto& [key, value] : response.headers)
            if (key == name) return value;
        return "";
    }

    // Members are initialised in this order, and folder_ is built from root_, so root_ must stay
    // first.
    fs::path root_;
    fs::path folder_;
    Router router_;
};

TEST_F(PlayFilesTest, ThePageIsServedFreshWithItsPolicyAndTheQueryLeftToTheGame) {
    // An empty name, a query and the explicit file name must all lead to the same page with the
    // same headers.
    for (const char* target : {"/play/", "/play/?class=AB23CD", "/play/index.html"}) {
        const HttpResponse page = get(target);
        EXPECT_EQ(page.status, 200) << target;
        EXPECT_EQ(page.body, "<!DOCTYPE html>page") << target;
        EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
        EXPECT_EQ(header(page, "Cache-Control"), "no-cache");
        const std::string policy = header(page, "Content-Security-Policy");
        EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos) << policy;
        EXPECT_NE(policy.find("connect-src 'self'"), std::string::npos) << policy;
    }
    const HttpResponse bare = get("/play?class=AB23CD");
    EXPECT_EQ(bare.status, 301);
    EXPECT_EQ(header(bare, "Location"), "/play/?class=AB23CD");
    // The service worker has no hash in its name, so a client must check for a new one each time.
    EXPECT_EQ(header(get("/play/sw.js"), "Cache-Control"), "no-cache");
}

TEST_F(PlayFilesTest, FilesNamedByContentAreKeptForGoodAndSentCompressedToWhoTakesIt) {
    struct Case {
        std::string encoding;
        std::string body;
        std::string contentEncoding;
    };
    // Covers a list that includes gzip, no header, another coding only, gzip refused by a zero
    // weight, and upper case.
    for (const Case& c : {Case{"gzip, deflate, br", "gzip wasm", "gzip"}, Case{"", "plain wasm", ""},
                          Case{"br", "plain wasm", ""}, Case{"gzip;q=0", "plain wasm", ""},
                          Case{"GZIP", "gzip wasm", "gzip"}}) {
        const HttpResponse wasm = get(std::string("/play/") + kWasm, c.encoding);
        EXPECT_EQ(wasm.status, 200);
        EXPECT_EQ(wasm.body, c.body) << c.encoding;
        EXPECT_EQ(header(wasm, "Content-Encoding"), c.contentEncoding) << c.encoding;
        // The type follows the requested name, so it is the same when the body comes from the
        // ".gz" file.
        EXPECT_EQ(wasm.contentType, "application/wasm");
        EXPECT_EQ(header(wasm, "Cache-Control"), "public, max-age=31536000, immutable");
        EXPECT_EQ(header(wasm, "Vary"), "Accept-Encoding");
    }
}

TEST_F(PlayFilesTest, OnlyPlainNamesOfTheFolderAreServed) {
    // The targets climb out of the folder, plainly and with escaped dots, or name a hidden file, a
    // missing one, a subfolder and a file with a slash after it. Only "missing.js" is a plain
    // name; it fails because no such file exists.
    for (const char* target : {"/play/../zentrove-play-secret/key", "/play/%2e%2e/zentrove-play-secret/key",
                               "/play/.hidden", "/play/missing.js", "/play/sub/index.html", "/play/index.html/"}) {
        const HttpResponse reply = get(target);
        EXPECT_EQ(reply.status, 404) << target;
        // Guards the body as well as the status: neither the key's contents nor its folder name
        // may show in a reply.
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << target;
    }
}

TEST(PlayFiles, MediaTypesAndContentNames) {
    EXPECT_EQ(PlayFiles::mediaType("zentrove.0123456789ab.wasm"), "application/wasm");
    EXPECT_EQ(PlayFiles::mediaType("manifest.webmanifest"), "application/manifest+json");
    EXPECT_EQ(PlayFiles::mediaType("page.0123456789ab.js"), "text/javascript; charset=utf-8");
    EXPECT_EQ(PlayFiles::mediaType("zentrove.0123456789ab.data"), "application/octet-stream");
    EXPECT_EQ(PlayFiles::mediaType("icon-192.0123456789ab.png"), "image/png");
    EXPECT_TRUE(PlayFiles::namedByContent("zentrove.0123456789ab.wasm"));
    // In turn: two names too short for a hash, upper-case digits, eleven digits, no dot before the
    // hash, and no stem before it. With eleven digits the twelve characters before the ending
    // begin with the dot itself, and the one before them is "e".
    for (const char* name : {"sw.js", "index.html", "zentrove.0123456789AB.wasm", "zentrove.0123456789a.wasm",
                             "zentrove0123456789ab.wasm", "0123456789ab.js"})
        EXPECT_FALSE(PlayFiles::namedByContent(name)) << name;
}

TEST(PlayFiles, AMissingFolderSaysTheGameIsNotInstalled) {
    Router router;
    // Nothing creates this folder. Installing still works, because the folder is first looked at
    // when a request comes.
    PlayFiles(fs::temp_directory_path() / "zentrove-play-none-here").install(router);
    HttpRequest request;
    request.method = "GET";
    request.target = "/play/";
    splitTarget(request);
    HttpResponse response;
    router.dispatch(request, [&](HttpResponse r) { response = std::move(r); });
    EXPECT_EQ(response.status, 404);
    EXPECT_NE(response.body.find("not installed"), std::string::npos);
}

}  // namespace
}  // namespace server
