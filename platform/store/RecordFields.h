#pragma once
// Lists a plain struct's fields once, in declaration order, for the record serialiser:
//     struct PlayerItemData { int face = -1; int hair = -1; };
//     MAKEOVER_JSON_RECORD(PlayerItemData, face, hair)
// Put the macro right after the struct, in the struct's own namespace (it is found by argument lookup).
#include <string_view>
#include <tuple>

template <class Owner, class Member>
struct RecordField {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr RecordField<Owner, Member> MakeRecordField(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// True for a type listed with MAKEOVER_JSON_RECORD.
template <class T>
concept IsRecord = requires(const T* record) {
    MakeoverRecordFields(record);
};

// A preprocessor loop over the field names: each rescan of the EXPAND chain runs one more step.
#define MAKEOVER_JSON_RECORD_PARENS ()
#define MAKEOVER_JSON_RECORD_EXPAND(...)                       \
    MAKEOVER_JSON_RECORD_EXPAND3(MAKEOVER_JSON_RECORD_EXPAND3( \
        MAKEOVER_JSON_RECORD_EXPAND3(MAKEOVER_JSON_RECORD_EXPAND3(__VA_ARGS__))))
#define MAKEOVER_JSON_RECORD_EXPAND3(...)                      \
    MAKEOVER_JSON_RECORD_EXPAND2(MAKEOVER_JSON_RECORD_EXPAND2( \
        MAKEOVER_JSON_RECORD_EXPAND2(MAKEOVER_JSON_RECORD_EXPAND2(__VA_ARGS__))))
#define MAKEOVER_JSON_RECORD_EXPAND2(...)                      \
    MAKEOVER_JSON_RECORD_EXPAND1(MAKEOVER_JSON_RECORD_EXPAND1( \
        MAKEOVER_JSON_RECORD_EXPAND1(MAKEOVER_JSON_RECORD_EXPAND1(__VA_ARGS__))))
#define MAKEOVER_JSON_RECORD_EXPAND1(...) __VA_ARGS__
#define MAKEOVER_JSON_RECORD_FIELD(Type, field) MakeRecordField(#field, &Type::field)
#define MAKEOVER_JSON_RECORD_EACH(Type, ...) \
    __VA_OPT__(MAKEOVER_JSON_RECORD_EXPAND(MAKEOVER_JSON_RECORD_STEP(Type, __VA_ARGS__)))
#define MAKEOVER_JSON_RECORD_STEP(Type, field, ...) \
    MAKEOVER_JSON_RECORD_FIELD(Type, field)         \
    __VA_OPT__(, MAKEOVER_JSON_RECORD_AGAIN MAKEOVER_JSON_RECORD_PARENS(Type, __VA_ARGS__))
#define MAKEOVER_JSON_RECORD_AGAIN() MAKEOVER_JSON_RECORD_STEP

#define MAKEOVER_JSON_RECORD(Type, ...)                                        \
    [[maybe_unused]] inline constexpr auto MakeoverRecordFields(const Type*) { \
        return std::make_tuple(MAKEOVER_JSON_RECORD_EACH(Type, __VA_ARGS__));  \
    }
