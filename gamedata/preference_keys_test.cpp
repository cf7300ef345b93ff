/*
 * Pins the stored text of the group selection byte for byte, how unusable text is read, and how
 * file names follow from a language code. The first test goes the full round with an in-memory
 * store: read the text, toggle one id, write the result back. The others call the text functions
 * directly and need no store.
 */
#include "gamedata/preference_keys.h"

#include <gtest/gtest.h>

#include "platform/services/memory_preferences.h"

namespace gamedata {
namespace {

TEST(SelectedGroups, SelectingAndDeselectingKeepsTheOrderAndEndsWithTheExactEmptyText) {
    platform::MemoryPreferences prefs;
    ASSERT_TRUE(ensureSelection(prefs));
    EXPECT_EQ(prefs.getString(keys::Grupos, ""), "{\"Grupos\":[]}");
    // The second call finds the key present and writes nothing, so a selection already made is not
    // reset.
    EXPECT_FALSE(ensureSelection(prefs));
    struct Step {
        std::int32_t id;
        const char* stored;
    };
    // The rows depend on their order, as each starts from the text the row before stored: the
    // second 5 finds itself in [5,2,9] and leaves [2,9].
    const Step steps[] = {
        {5, "{\"Grupos\":[5]}"}, {2, "{\"Grupos\":[5,2]}"}, {9, "{\"Grupos\":[5,2,9]}"},
        {5, "{\"Grupos\":[2,9]}"}, {9, "{\"Grupos\":[2]}"}, {2, "{\"Grupos\":[]}"},
    };
    for (const auto& s : steps) {
        prefs.setString(keys::Grupos, changeSelection(prefs.getString(keys::Grupos, ""), s.id));
        EXPECT_EQ(prefs.getString(keys::Grupos, ""), s.stored) << "after toggling " << s.id;
    }
    // 2 braces, 8 characters for the quoted name, 1 colon and 2 brackets make 13.
    EXPECT_EQ(std::string(emptySelection).size(), 13u);
}

TEST(SelectedGroups, ChangeKeepsOtherMembersAndRemovesOnlyTheFirstOccurrence) {
    EXPECT_EQ(changeSelection("{\"Grupos\":[3,1,3],\"extra\":\"x\"}", 3), "{\"Grupos\":[1,3],\"extra\":\"x\"}");
    // A key the object lacks is appended, so the selection lands behind the existing member.
    EXPECT_EQ(changeSelection("{\"other\":1}", 4), "{\"other\":1,\"Grupos\":[4]}");
    // The other members keep their places around the selection.
    EXPECT_EQ(changeSelection("{\"z\":1,\"Grupos\":[2],\"a\":2}", 5), "{\"z\":1,\"Grupos\":[2,5],\"a\":2}");
    EXPECT_EQ(changeSelection("", 7), "{\"Grupos\":[7]}");
    EXPECT_EQ(changeSelection("not json", 7), "{\"Grupos\":[7]}");
}

TEST(SelectedGroups, ReadersTakeTheElementsAsIntegers) {
    EXPECT_EQ(selectedGroups("{\"Grupos\":[4,2,9]}"), (std::vector<std::int32_t>{4, 2, 9}));
    EXPECT_TRUE(selectedGroups("{\"Grupos\":[]}").empty());
    EXPECT_TRUE(selectedGroups("{}").empty());
    EXPECT_TRUE(selectedGroups("").empty());
    // Anything that is not a whole number is no group id.
    EXPECT_EQ(selectedGroups("{\"Grupos\":[1,\"2 OR 1=1\",3.5,4]}"), (std::vector<std::int32_t>{1, 4}));
    // An id beyond 32 bits is no group id (4294967297 would wrap to 1), and is not counted.
    EXPECT_EQ(selectedGroups("{\"Grupos\":[4294967297,-4294967295,2147483647,-2147483648,18446744073709551615]}"),
              (std::vector<std::int32_t>{2147483647, -2147483648}));
    // The oversized id is dropped on reading, so the rewritten array holds the 3 alone.
    EXPECT_EQ(changeSelection("{\"Grupos\":[4294967297]}", 3), "{\"Grupos\":[3]}");
    // A text that is no JSON selects nothing.
    for (const char* text : {"{\"Grupos\":[1,2", "Grupos", "{\"Grupos\":[]}", "{\"Grupos\":[99999999999]}"})
        EXPECT_TRUE(noSelection(text)) << text;
    EXPECT_FALSE(noSelection("{\"Grupos\":[1]}"));
}

TEST(FileNames, FollowTheLanguageCode) {
    EXPECT_EQ(databaseFileName("PT"), "DataBase-Zentrove_PT.db");
    EXPECT_EQ(localizationFileName("SP"), "SP.json");
}

}  // namespace
}  // namespace gamedata
