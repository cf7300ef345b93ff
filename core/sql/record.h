#pragma once
// A plain record names its fields once, in a static describe(RecordFields<R>&); the SQL
// record layer and the JSON mapping both read that one table.
//
//     struct Group {
//         std::int32_t id = 0;
//         std::string nome;
//         static void describe(core::RecordFields<Group>& f) {
//             f.key("id", &Group::id);
//             f.column("nome", &Group::nome);
//         }
//     };
//
// The table is built the first time a type is used and kept for the run. Fields are reached
// through an untyped record pointer, so a list of records inside a record (which only the
// JSON mapping reads) is walked with the same table as the outer record.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace core {

enum class FieldKind { Int32, Int64, Float, Double, Text, Bool, List };

enum class ColumnOption { Plain, Indexed };
// Gives the column a non-unique index of its own when its table is created.
inline constexpr ColumnOption Indexed = ColumnOption::Indexed;

struct RecordLayout;

// The vector operations of a list field, written once per element type.
struct ListAccess {
    const RecordLayout& (*elementLayout)();
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    void* (*element)(void* list, std::size_t index);
    const void* (*constElement)(const void* list, std::size_t index);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int32;
    bool key = false;
    bool indexed = false;
    // The field inside a record of the described type.
    std::function<void*(void*)> address;
    const ListAccess* list = nullptr;  // list fields only

    template <class T>
    T& in(void* record) const {
        return *static_cast<T*>(address(record));
    }
    template <class T>
    const T& in(const void* record) const {
        return *static_cast<const T*>(address(const_cast<void*>(record)));
    }
};

struct RecordLayout {
    std::string typeName;  // for messages only
    std::vector<FieldInfo> fields;
    static constexpr std::size_t noKey = static_cast<std::size_t>(-1);
    std::size_t keyIndex = noKey;

    // nullptr when the record declares no key.
    const FieldInfo* key() const { return keyIndex == noKey ? nullptr : &fields[keyIndex]; }
};

template <class R>
class RecordFields;

template <class R>
concept DescribedRecord = std::default_initializable<R> && requires(RecordFields<R>& f) {
    { R::describe(f) };
};

template <DescribedRecord R>
const RecordLayout& recordLayout();

namespace detail {

template <class T>
constexpr FieldKind scalarKind() {
    if constexpr (std::same_as<T, std::int32_t>) return FieldKind::Int32;
    else if constexpr (std::same_as<T, std::int64_t>) return FieldKind::Int64;
    else if constexpr (std::same_as<T, float>) return FieldKind::Float;
    else if constexpr (std::same_as<T, double>) return FieldKind::Double;
    else if constexpr (std::same_as<T, std::string>) return FieldKind::Text;
    else return FieldKind::Bool;
}

template <class E>
const ListAccess& listAccess() {
    using List = std::vector<E>;
    static const ListAccess access{
        &recordLayout<E>,
        [](const void* list) { return static_cast<const List*>(list)->size(); },
        [](void* list, std::size_t size) { static_cast<List*>(list)->resize(size); },
        [](void* list, std::size_t index) -> void* { return &(*static_cast<List*>(list))[index]; },
        [](const void* list, std::size_t index) -> const void* {
            return &(*static_cast<const List*>(list))[index];
        },
    };
    return access;
}

// Checks the table once it is complete: a faulty describe() is a programming error and is
// reported the first time the type is used, not when a row happens to reach the bad field.
void validateLayout(const RecordLayout& layout);

std::string readableTypeName(const char* mangled);

}  // namespace detail

template <class T>
concept RecordScalar = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
                       std::same_as<T, float> || std::same_as<T, double> ||
                       std::same_as<T, std::string> || std::same_as<T, bool>;

template <class T>
concept RecordKey = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>;

template <class R>
class RecordFields {
public:
    explicit RecordFields(std::string typeName) { layout_.typeName = std::move(typeName); }

    // The primary key: an integer that the database numbers on insert.
    template <RecordKey T>
    void key(std::string name, T R::*member) {
        add(std::move(name), member, ColumnOption::Plain).key = true;
    }

    template <RecordScalar T>
    void column(std::string name, T R::*member, ColumnOption option = ColumnOption::Plain) {
        add(std::move(name), member, option);
    }

    // A list of another described record; mapped from and to JSON, never stored in a table.
    template <DescribedRecord E>
    void list(std::string name, std::vector<E> R::*member) {
        FieldInfo& field = add(std::move(name), member, ColumnOption::Plain);
        field.kind = FieldKind::List;
        field.list = &detail::listAccess<E>();
    }

    RecordLayout finish() && {
        for (std::size_t i = 0; i < layout_.fields.size(); ++i) {
            if (layout_.fields[i].key) layout_.keyIndex = i;
        }
        detail::validateLayout(layout_);
        return std::move(layout_);
    }

private:
    template <class T>
    FieldInfo& add(std::string name, T R::*member, ColumnOption option) {
        FieldInfo& field = layout_.fields.emplace_back();
        field.name = std::move(name);
        field.kind = detail::scalarKind<T>();
        field.indexed = option == ColumnOption::Indexed;
        field.address = [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); };
        return field;
    }

    RecordLayout layout_;
};

// The field table of R, built on first use.
template <DescribedRecord R>
const RecordLayout& recordLayout() {
    static const RecordLayout layout = [] {
        RecordFields<R> fields(detail::readableTypeName(typeid(R).name()));
        R::describe(fields);
        return std::move(fields).finish();
    }();
    return layout;
}

}  // namespace core
