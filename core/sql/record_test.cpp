/*
 * Exercises the field table through recordLayout, once with descriptions that must be refused and
 * once with one that must work. The faulty types compile, because their mistakes only come to
 * light when the table is built and checked. The good type is then read and changed through
 * untyped pointers, down to an element of its list.
 */
#include "core/sql/record.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct TwoNamedAlike {
    std::int32_t a = 0;
    std::string b;
    static void describe(RecordFields<TwoNamedAlike>& f) {
        f.column("a", &TwoNamedAlike::a);
        f.column("a", &TwoNamedAlike::b);
    }
};

// Each key() call is valid by itself and both integer widths are allowed; it is the count of 2 in
// validateLayout that fails.
struct TwoKeys {
    std::int32_t a = 0;
    std::int64_t b = 0;
    static void describe(RecordFields<TwoKeys>& f) {
        f.key("a", &TwoKeys::a);
        f.key("b", &TwoKeys::b);
    }
};

struct Unnamed {
    bool a = false;
    static void describe(RecordFields<Unnamed>& f) { f.column("", &Unnamed::a); }
};

TEST(RecordFields, AFaultyDescriptionIsReportedAtFirstUseWithTheTypeName) {
    // Takes a callable rather than a layout so that the table is built inside the try block. A
    // missing throw comes back as "no error" and shows up as a plain mismatch.
    auto messageOf = [](auto layout) {
        try {
            layout();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf([] { recordLayout<TwoNamedAlike>(); }),
              "record core::(anonymous namespace)::TwoNamedAlike: two fields are named \"a\"");
    EXPECT_EQ(messageOf([] { recordLayout<TwoKeys>(); }),
              "record core::(anonymous namespace)::TwoKeys: more than one key field");
    EXPECT_EQ(messageOf([] { recordLayout<Unnamed>(); }),
              "record core::(anonymous namespace)::Unnamed: a field has an empty name");
}

struct Item {
    std::string key;
    static void describe(RecordFields<Item>& f) { f.column("key", &Item::key); }
};

struct Holder {
    std::int64_t id = 0;
    float share = 0;
    std::vector<Item> items;
    // The order of these calls fixes the indexes 0, 1 and 2 that the test below uses.
    static void describe(RecordFields<Holder>& f) {
        f.key("id", &Holder::id);
        f.column("share", &Holder::share, Indexed);
        f.list("items", &Holder::items);
    }
};

TEST(RecordFields, TheLayoutReachesEachFieldOfARecordAndOfItsListElements) {
    const RecordLayout& layout = recordLayout<Holder>();
    ASSERT_EQ(layout.fields.size(), 3u);
    ASSERT_NE(layout.key(), nullptr);
    EXPECT_EQ(layout.key()->name, "id");
    EXPECT_TRUE(layout.fields[1].indexed);
    EXPECT_EQ(&recordLayout<Holder>(), &layout);  // built once

    Holder h{9, 0.5f, {{"a"}, {"b"}}};
    EXPECT_EQ(layout.fields[0].in<std::int64_t>(&h), 9);
    layout.fields[1].in<float>(&h) = 2.5f;
    EXPECT_EQ(h.share, 2.5f);

    const FieldInfo& items = layout.fields[2];
    ASSERT_EQ(items.kind, FieldKind::List);
    // This is the address of the vector itself, not of its first element; the ListAccess functions
    // cast it back to std::vector<Item>.
    void* list = items.address(&h);
    EXPECT_EQ(items.list->size(list), 2u);
    const FieldInfo& key = items.list->elementLayout().fields[0];
    key.in<std::string>(items.list->element(list, 1)) = "changed";
    EXPECT_EQ(h.items[1].key, "changed");
    items.list->resize(list, 0);
    EXPECT_TRUE(h.items.empty());
}

}  // namespace
}  // namespace core
