/*
 * Checks the reading of JSON Lines sources both from text in memory and from files on disk. The
 * first two tests hand strings to readSourceText through a small helper that starts from an empty
 * result, and the last two build a scratch folder for readSources. Rows that read well land in the
 * result's bank and faults land in its problems with a file and line, so the tests look at both
 * sides.
 */
#include "tools/bank/source_reader.h"

#include <gtest/gtest.h>

#include "tools/bank/test_support.h"

namespace bank {
namespace {

using testing::hasProblem;
using testing::ScratchFolder;

// Leaves out the imagem_ keys so that their default can be tested. The broken-line cases edit this
// text by exact match, so a change to its spacing or values must be repeated in their search
// strings.
constexpr const char* kQuestion =
    R"({"type":"question","id":301,"grupo_id":3,"nivel_id":2,"enunciado":"Símbolo do sódio?","img_url":"sodium.png",)"
    R"("enunciado_a":"S","enunciado_b":"So","enunciado_c":"Na","enunciado_d":"Sd","enunciado_e":"N",)"
    R"("correta":"c","dica":"Do latim natrium.","comentario":"Na vem de natrium."})";

// The fixed file name is what the expected locations, such as "03-chemistry.jsonl:2", are built
// on.
LoadResult read(const std::string& text) {
    LoadResult result;
    readSourceText(text, "03-chemistry.jsonl", result);
    return result;
}

TEST(SourceReader, ReadsEveryKindOfLineAndFillsLeftOutPictures) {
    const auto result = read(std::string("\xEF\xBB\xBF") + R"({"type":"group","id":3,"nome":"Química"})" + "\r\n\r\n" +
                             kQuestion + "\r\n" + R"({"type":"level","id":2,"nome":"Intermediário"})" + "\n");
    // The ASSERT checks end the test before an empty vector could be indexed below.
    ASSERT_TRUE(result.problems.empty()) << testing::describe(result.problems);
    ASSERT_EQ(result.bank.groups.size(), 1u);
    EXPECT_EQ(result.bank.groups[0].nome, "Química");
    EXPECT_EQ(result.bank.groups[0].where, "03-chemistry.jsonl:1");
    ASSERT_EQ(result.bank.levels.size(), 1u);
    EXPECT_EQ(result.bank.levels[0].id, 2);
    ASSERT_EQ(result.bank.cards.size(), 1u);
    const auto& card = result.bank.cards[0];
    EXPECT_EQ(card.where, "03-chemistry.jsonl:3");
    EXPECT_EQ(card.id, 301);
    EXPECT_EQ(card.grupo_id, 3);
    EXPECT_EQ(card.nivel_id, 2);
    EXPECT_EQ(card.enunciado, "Símbolo do sódio?");
    EXPECT_EQ(card.img_url, "sodium.png");
    EXPECT_EQ(card.enunciado_c, "Na");
    EXPECT_EQ(card.imagem_a, kNoPicture);
    EXPECT_EQ(card.imagem_comentario, kNoPicture);
    EXPECT_EQ(card.correta, "c");
}

TEST(SourceReader, BrokenLinesAreReportedWithTheirLineAndLeftOut) {
    const std::string question = kQuestion;
    // Works on a fresh copy, so each case has one fault. `from` must occur in the question:
    // otherwise find gives npos and replace throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        auto text = question;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The id 4294967297 is 2^32 + 1, which would turn into a valid-looking 1 if it were cut to 32
    // bits before the range check.
    const struct {
        std::string line;
        std::string reason;
    } cases[] = {
        {R"({"type":"group","id":3,"nome":"Química")", "not valid JSON"},
        {R"([1,2])", "one JSON object"},
        {R"({"id":3,"nome":"Química"})", "missing key \"type\""},
        {R"({"type":"topic","id":3,"nome":"Química"})", "\"type\" must be"},
        {R"({"type":"group","id":"3","nome":"Química"})", "\"id\" must be a whole number"},
        {R"({"type":"group","id":0,"nome":"Química"})", "\"id\" must be a whole number"},
        {R"({"type":"group","id":3.5,"nome":"Química"})", "\"id\" must be a whole number"},
        {R"({"type":"group","id":4294967297,"nome":"Química"})", "\"id\" must be a whole number"},
        {R"({"type":"group","id":3})", "missing key \"nome\""},
        {R"({"type":"group","id":3,"nome":7})", "\"nome\" must be a text"},
        {replaced("\"dica\":\"Do latim natrium.\",", ""), "missing key \"dica\""},
        {replaced("\"enunciado_a\"", "\"enunciado_A\""), "unknown key \"enunciado_A\""},
        {replaced("\"grupo_id\":3", "\"grupo_id\":-3"), "\"grupo_id\" must be a whole number"},
        {replaced("\"correta\":\"c\"", "\"correta\":3"), "\"correta\" must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = read(R"({"type":"level","id":1,"nome":"Básico"})" "\n" + c.line + "\n");
        EXPECT_TRUE(hasProblem(result.problems, "03-chemistry.jsonl:2", c.reason)) << testing::describe(result.problems);
        EXPECT_EQ(result.bank.levels.size(), 1u);
        EXPECT_TRUE(result.bank.groups.empty());
        EXPECT_TRUE(result.bank.cards.empty());
    }
}

TEST(SourceReader, MergesAFolderInFileNameOrderAfterTheFilesGivenBefore) {
    ScratchFolder folder;
    // Written in reverse name order, so that creation order is less likely to pass for sorting;
    // the zero in "02" puts it before "10" as text.
    folder.write("EN/10-history.jsonl", R"({"type":"group","id":10,"nome":"History"})" "\n");
    folder.write("EN/02-biology.jsonl", R"({"type":"group","id":2,"nome":"Biology"})" "\n");
    folder.write("EN/notes.txt", "not a source");
    const auto extra = folder.write("01-extra.jsonl", R"({"type":"group","id":1,"nome":"Extra"})" "\n");

    const auto result = readSources({extra, folder / "EN"}, "EN");
    ASSERT_TRUE(result.problems.empty()) << testing::describe(result.problems);
    ASSERT_EQ(result.bank.groups.size(), 3u);
    EXPECT_EQ(result.bank.groups[0].id, 1);
    EXPECT_EQ(result.bank.groups[1].id, 2);
    EXPECT_EQ(result.bank.groups[2].id, 10);
    EXPECT_EQ(result.bank.name, "EN");
}

TEST(SourceReader, MissingFilesAndEmptyFoldersAreProblems) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "empty");
    // Both bad sources go into one call, so the first problem must not keep the second from being
    // reported.
    const auto result = readSources({folder / "missing.jsonl", folder / "empty"}, "EN");
    EXPECT_TRUE(hasProblem(result.problems, "missing.jsonl", "cannot be read"));
    EXPECT_TRUE(hasProblem(result.problems, "empty", "holds no .jsonl files"));
}

}  // namespace
}  // namespace bank
