#include "server/app/console_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

namespace server {
namespace {

std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

TEST(ConsoleLog, RequestLinesAndErrorsKeepTheirOrderInOneJournal) {
    std::FILE* journal = std::tmpfile();
    ASSERT_NE(journal, nullptr);
    {
        ConsoleLog log(journal, journal);
        log.info("GET /a 200");
        log.info("GET /b 200");
        log.error("the database is locked");
        log.info("GET /c 200");
        log.error("");
    }
    EXPECT_EQ(readAll(journal), "GET /a 200\nGET /b 200\nthe database is locked\nGET /c 200\n\n");
    std::fclose(journal);
}

// A stream that takes nothing (a full pipe, a disk that stalls) holds up its writer only:
// the request threads go on adding their lines, and every line comes out, in order, once
// the stream takes them again.
TEST(ConsoleLog, AStalledStreamDoesNotHoldBackTheRequestThreads) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::FILE* out = ::fdopen(ends[1], "w");
    ASSERT_NE(out, nullptr);
    constexpr int lines = 20000;  // about 0.6 MB, ten times what a pipe holds
    std::string expected;
    for (int i = 0; i < lines; ++i) expected += "GET /api.php/Ranking?page=" + std::to_string(i) + " 200\n";
    std::string received;
    std::thread reader;
    {
        ConsoleLog log(out, stderr);
        auto adding = std::async(std::launch::async, [&] {
            for (int i = 0; i < lines; ++i) log.info("GET /api.php/Ranking?page=" + std::to_string(i) + " 200");
        });
        const bool added = adding.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        reader = std::thread([&] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
        });
        EXPECT_TRUE(added) << "adding a line waited for the stalled stream";
        adding.wait();
    }
    std::fclose(out);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);
}

}  // namespace
}  // namespace server
