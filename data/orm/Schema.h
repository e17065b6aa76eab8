#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// The one declaration of a record kind: a tuple of its stored fields in declaration order
// (each a name and a member pointer) and, for local rows, a tuple of computed read-only
// values. Tables, JSON mapping and list models are all driven from these.
namespace orm {

template <class Owner, class T>
struct Column
{
    const char* name;
    T Owner::*member;
    bool key = false; // the row's own key, assigned by the database on insert

    using Type = T;
};

// Spelled out for compilers without deduction from aggregate initialisation (clang < 17).
template <class Owner, class T>
Column(const char*, T Owner::*, bool = false) -> Column<Owner, T>;

template <class Owner, class R>
struct Computed
{
    const char* name;
    R (Owner::*get)() const;

    using Type = std::remove_cvref_t<R>;
};

template <class Owner, class R>
Computed(const char*, R (Owner::*)() const) -> Computed<Owner, R>;

template <class Tuple, class F>
constexpr void ForEach(const Tuple& tuple, F&& f)
{
    std::apply([&](const auto&... item) { (f(item), ...); }, tuple);
}

template <class Tuple, class F>
constexpr void ForEachIndexed(const Tuple& tuple, F&& f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::get<I>(tuple), I), ...);
    }(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

template <class Row>
constexpr std::size_t ColumnCount()
{
    return std::tuple_size_v<decltype(Row::Columns())>;
}

// Name of the column behind a member pointer; nullptr when the member is not a column.
template <class Row, class T, class Owner>
const char* ColumnName(T Owner::*member)
{
    const char* found = nullptr;
    ForEach(Row::Columns(), [&](const auto& column) {
        using C = std::remove_cvref_t<decltype(column)>;
        if constexpr (std::is_same_v<typename C::Type, T>) {
            if (static_cast<T Row::*>(column.member) == static_cast<T Row::*>(member))
                found = column.name;
        }
    });
    return found;
}

template <class Row>
concept HasComputed = requires { Row::Computed(); };

// A kind may name columns to index: a tuple whose items are each a member pointer (an index of
// that column) or a tuple of them (one index over those columns, in that order).
template <class Row>
concept HasIndexes = requires { Row::Indexes(); };

template <class T>
inline constexpr bool IsTuple = false;
template <class... T>
inline constexpr bool IsTuple<std::tuple<T...>> = true;

} // namespace orm

#define ORM_COLUMN(Type, name) ::orm::Column{#name, &Type::name}
#define ORM_KEY(Type, name) ::orm::Column{#name, &Type::name, true}
#define ORM_COMPUTED(Type, name) ::orm::Computed{#name, &Type::name}
