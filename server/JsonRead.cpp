#include "Json.h"
#include "JsonKinds.h"

#include "data/Decimal.h"
#include "data/orm/Schema.h"

#include "data/Ticks.h"

#include <QDateTime>

#include <simdjson.h>

#include <array>
#include <limits>
#include <memory>

namespace ondemand = simdjson::ondemand;

namespace Json {

static_assert(RequiredPadding == qsizetype(simdjson::SIMDJSON_PADDING));

bool IsBlank(const QByteArray& body)
{
    for (const char c : body) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

qsizetype PaddingAfter(const QByteArray& body)
{
    // data_ptr() only exposes the buffer's bookkeeping; nothing is detached or changed.
    return const_cast<QByteArray&>(body).data_ptr().freeSpaceAtEnd();
}

namespace {

// Where the reader is, so that every error names the list, the member and the row.
struct Context
{
    const QString& list;
    const char* member = nullptr;
    qsizetype row = -1;

    [[noreturn]] void Fail(const QString& detail) const
    {
        QString text = detail;
        if (row >= 0)
            text += QStringLiteral(" (row %1)").arg(row + 1);
        throw JsonError(list, member ? QString::fromLatin1(member) : QString(), text);
    }
    [[noreturn]] void Fail(simdjson::error_code code) const
    {
        switch (code) {
        case simdjson::INCORRECT_TYPE:
            Fail(QStringLiteral("wrong type"));
        case simdjson::NUMBER_OUT_OF_RANGE:
            Fail(QStringLiteral("number out of range"));
        case simdjson::EMPTY:
            Fail(QStringLiteral("no answer"));
        default:
            Fail(QStringLiteral("malformed or truncated JSON: ") + QString::fromLatin1(simdjson::error_message(code)));
        }
    }
    template <class T>
    T Get(simdjson::simdjson_result<T>&& result) const
    {
        T value;
        if (const auto error = std::move(result).get(value))
            Fail(error);
        return value;
    }
};

const char* TypeName(ondemand::json_type type)
{
    switch (type) {
    case ondemand::json_type::array: return "an array";
    case ondemand::json_type::object: return "an object";
    case ondemand::json_type::number: return "a number";
    case ondemand::json_type::string: return "a text";
    case ondemand::json_type::boolean: return "true or false";
    case ondemand::json_type::null: return "null";
    }
    return "an unknown value";
}

ondemand::json_type TypeOf(ondemand::value& value, const Context& ctx)
{
    return ctx.Get(value.type());
}

[[noreturn]] void WrongType(ondemand::json_type found, const char* expected, const Context& ctx)
{
    ctx.Fail(QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), QLatin1String(TypeName(found))));
}

// type() only looks at the first character: "nul" must not pass for null.
bool IsNull(ondemand::value& value, ondemand::json_type type, const Context& ctx)
{
    if (type != ondemand::json_type::null)
        return false;
    bool isNull = false;
    if (value.is_null().get(isNull) || !isNull)
        ctx.Fail(QStringLiteral("malformed JSON: not null"));
    return true;
}

// Deepest nesting an answer may have, the outer value being level 1. Far beyond our kinds and
// below the parser's own limit (1 024, where a debug build asserts); it also bounds the walk's
// recursion, so no answer can exhaust the stack.
constexpr int MaxDepth = 64;
constexpr int RowDepth = 2; // the objects inside the outer list

// Every array or object below a row passes here before the parser goes down into it. (Members
// the reader knows hold none: an array or object there fails on its type without descending.)
void Enter(int depth, const Context& ctx)
{
    if (depth > MaxDepth)
        ctx.Fail(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(MaxDepth));
}

// Walks a value nobody reads, so that malformed JSON inside unknown members still fails.
// `depth` is the level the value has when it is an array or an object.
void Validate(ondemand::value& value, const Context& ctx, int depth)
{
    const auto type = TypeOf(value, ctx);
    switch (type) {
    case ondemand::json_type::array:
        Enter(depth, ctx);
        for (auto element : ctx.Get(value.get_array())) {
            ondemand::value inner = ctx.Get(std::move(element));
            Validate(inner, ctx, depth + 1);
        }
        break;
    case ondemand::json_type::object:
        Enter(depth, ctx);
        for (auto result : ctx.Get(value.get_object())) {
            ondemand::field field = ctx.Get(std::move(result));
            ctx.Get(field.unescaped_key());
            Validate(field.value(), ctx, depth + 1);
        }
        break;
    case ondemand::json_type::string: ctx.Get(value.get_string()); break;
    case ondemand::json_type::number: ctx.Get(value.get_number()); break;
    case ondemand::json_type::boolean: ctx.Get(value.get_bool()); break;
    case ondemand::json_type::null: IsNull(value, type, ctx); break;
    }
}

// The key as sent (escapes left as they are), for naming an unknown member in an error.
std::string RawKey(const ondemand::raw_json_string& key)
{
    const char* begin = key.raw();
    const char* end = begin;
    while (*end != '"' || (end > begin && end[-1] == '\\'))
        ++end;
    return std::string(begin, size_t(std::min<std::ptrdiff_t>(end - begin, 64)));
}

QString ToText(std::string_view text)
{
    return text.empty() ? QStringLiteral("") : QString::fromUtf8(text.data(), qsizetype(text.size()));
}

int ParseDigits(std::string_view text, size_t at, size_t count, bool& ok)
{
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            ok = false;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-MM-ddTHH:mm:ss", optionally followed by a point and fraction digits (ms from the first three).
QDateTime ParseDate(std::string_view text, const Context& ctx)
{
    bool ok = text.size() >= 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':'
              && text[16] == ':';
    int msec = 0;
    if (ok && text.size() > 19) {
        ok = text[19] == '.' && text.size() > 20;
        for (size_t i = 20; ok && i < text.size(); ++i) {
            ok = text[i] >= '0' && text[i] <= '9';
            if (i < 23)
                msec = msec * 10 + (text[i] - '0');
        }
        for (size_t i = text.size(); ok && i < 23; ++i)
            msec *= 10;
    }
    QDateTime date;
    if (ok) {
        const QDate day(ParseDigits(text, 0, 4, ok), ParseDigits(text, 5, 2, ok), ParseDigits(text, 8, 2, ok));
        const QTime time(ParseDigits(text, 11, 2, ok), ParseDigits(text, 14, 2, ok), ParseDigits(text, 17, 2, ok), msec);
        ok = ok && day.isValid() && time.isValid();
        // A wall clock inside a daylight-saving gap lands after it (02:30 becomes 03:30)
        // instead of failing the list.
        if (ok)
            date = Ticks::FromWallClock(day, time);
    }
    if (!ok || !date.isValid())
        ctx.Fail(QStringLiteral("not a date of the form yyyy-MM-ddTHH:mm:ss.zzz"));
    return date;
}

void Read(ondemand::value& value, QString& out, const Context& ctx)
{
    const auto type = TypeOf(value, ctx);
    if (IsNull(value, type, ctx))
        out = QString();
    else if (type == ondemand::json_type::string)
        out = ToText(ctx.Get(value.get_string()));
    else
        WrongType(type, "a text", ctx);
}

template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
void Read(ondemand::value& value, T& out, const Context& ctx)
{
    const auto type = TypeOf(value, ctx);
    if (type != ondemand::json_type::number)
        WrongType(type, "a whole number", ctx);
    int64_t number = 0;
    if (const auto error = value.get_int64().get(number)) {
        // Digits only means a whole number too large for 64 bits; anything else has a fraction.
        const std::string_view token = value.raw_json_token();
        const auto digits = token.find_first_not_of("-0123456789");
        const bool whole = digits == std::string_view::npos || token.find_first_not_of(" \t\r\n", digits) == std::string_view::npos;
        if (error == simdjson::INCORRECT_TYPE && !whole)
            ctx.Fail(QStringLiteral("expected a whole number"));
        ctx.Fail(QStringLiteral("%1 is out of range for a %2-bit integer").arg(QString::fromLatin1(token.data(), qsizetype(token.size())).trimmed()).arg(sizeof(T) * 8));
    }
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        ctx.Fail(QStringLiteral("%1 is out of range for a %2-bit integer").arg(number).arg(sizeof(T) * 8));
    out = T(number);
}

void Read(ondemand::value& value, bool& out, const Context& ctx)
{
    const auto type = TypeOf(value, ctx);
    if (type != ondemand::json_type::boolean)
        WrongType(type, "true or false", ctx);
    out = ctx.Get(value.get_bool());
}

void Read(ondemand::value& value, Decimal& out, const Context& ctx)
{
    const auto type = TypeOf(value, ctx);
    if (type != ondemand::json_type::number)
        WrongType(type, "a number", ctx);
    // The token's own digits, never a double: amounts stay exact.
    std::string_view token = value.raw_json_token();
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    const std::string_view digits = token.substr(!token.empty() && token[0] == '-' ? 1 : 0);
    if (digits.size() > 1 && digits[0] == '0' && digits[1] >= '0' && digits[1] <= '9')
        ctx.Fail(QStringLiteral("malformed number (leading zero)"));
    const auto parsed = Decimal::Parse(token);
    if (!parsed)
        ctx.Fail(QStringLiteral("not a decimal number within range"));
    out = *parsed;
}

void Read(ondemand::value& value, QDateTime& out, const Context& ctx)
{
    const auto type = TypeOf(value, ctx);
    if (IsNull(value, type, ctx))
        out = QDateTime();
    else if (type == ondemand::json_type::string)
        out = ParseDate(ctx.Get(value.get_string()), ctx);
    else
        WrongType(type, "a date text", ctx);
}

template <class T>
void Read(ondemand::value& value, std::optional<T>& out, const Context& ctx)
{
    if (IsNull(value, TypeOf(value, ctx), ctx)) {
        out.reset();
        return;
    }
    T inner{};
    Read(value, inner, ctx);
    out = std::move(inner);
}

// The wire columns of a kind: its names, with local-only keys left out.
template <class Kind>
struct Names
{
    static constexpr auto columns = Kind::Columns();
    static constexpr size_t count = std::tuple_size_v<decltype(columns)>;
    static constexpr auto names = [] {
        std::array<std::string_view, count> result{};
        orm::ForEachIndexed(columns, [&](const auto& column, size_t i) { result[i] = column.key ? "" : column.name; });
        return result;
    }();

    // Members usually come in declaration order, so the one after the last is tried first.
    static int Find(const ondemand::raw_json_string& key, size_t expected)
    {
        if (expected < count && !names[expected].empty() && key.unsafe_is_equal(names[expected]))
            return int(expected);
        for (size_t i = 0; i < count; ++i) {
            if (!names[i].empty() && key.unsafe_is_equal(names[i]))
                return int(i);
        }
        return -1;
    }
};

template <class Kind>
void ReadKind(ondemand::value& value, Kind& out, Context& ctx, int depth)
{
    using N = Names<Kind>;
    const auto type = TypeOf(value, ctx);
    if (type != ondemand::json_type::object)
        WrongType(type, "an object", ctx);
    ondemand::object object = ctx.Get(value.get_object());
    size_t expected = 0;
    for (auto result : object) {
        ctx.member = nullptr;
        ondemand::field field = ctx.Get(std::move(result));
        const int index = N::Find(field.key(), expected);
        if (index < 0) {
            const std::string name = RawKey(field.key());
            ctx.member = name.c_str();
            Validate(field.value(), ctx, depth + 1); // ignored, but it must be JSON
            ctx.member = nullptr;
            continue;
        }
        ctx.member = N::names[size_t(index)].data();
        orm::ForEachIndexed(N::columns, [&](const auto& column, size_t i) {
            if (i == size_t(index))
                Read(field.value(), out.*column.member, ctx);
        });
        expected = size_t(index) + 1;
    }
    ctx.member = nullptr;
}

// One parse of a body; keeps the padded copy alive when the body had no room to spare.
class Document
{
public:
    Document(const QByteArray& body, Context& ctx)
        : m_ctx(ctx)
    {
        if (IsBlank(body))
            ctx.Fail(QStringLiteral("no answer (empty body)"));
        simdjson::padded_string_view view;
        if (PaddingAfter(body) >= RequiredPadding) {
            view = simdjson::padded_string_view(body.constData(), size_t(body.size()), size_t(body.size() + RequiredPadding));
        } else {
            m_copy = simdjson::padded_string(body.constData(), size_t(body.size()));
            view = m_copy;
        }
        m_document = ctx.Get(ParserFor(body.size()).iterate(view));
    }

    // null, or the top-level value after checking its type.
    bool IsNull(ondemand::json_type expected)
    {
        const auto type = m_ctx.Get(m_document.type());
        if (type == ondemand::json_type::null) {
            // is_null() also rejects "nullx" and anything after the value.
            if (!m_ctx.Get(m_document.is_null()))
                m_ctx.Fail(QStringLiteral("malformed JSON: not null"));
            return true;
        }
        if (type != expected)
            WrongType(type, expected == ondemand::json_type::array ? "an array" : "an object", m_ctx);
        return false;
    }

    ondemand::value Value() { return m_ctx.Get(m_document.get_value()); }
    ondemand::array Array() { return m_ctx.Get(m_document.get_array()); }

    // Nothing may follow the top-level value.
    void Finish()
    {
        m_ctx.member = nullptr;
        m_ctx.row = -1;
        const char* rest = nullptr;
        if (m_document.current_location().get(rest) == simdjson::SUCCESS)
            m_ctx.Fail(QStringLiteral("unexpected content after the JSON value"));
    }

private:
    // Small bodies (the parts of a streamed list among them) share one parser per thread,
    // which keeps its buffers from one to the next; a large body's buffers go with its own.
    ondemand::parser& ParserFor(qsizetype bytes)
    {
        constexpr qsizetype SharedUpTo = 4 << 20;
        thread_local ondemand::parser shared;
        if (bytes <= SharedUpTo)
            return shared;
        return m_own.emplace();
    }

    Context& m_ctx;
    simdjson::padded_string m_copy;
    std::optional<ondemand::parser> m_own;
    ondemand::document m_document;
};

template <class T, class ReadOne>
std::optional<QList<T>> ReadArray(const QByteArray& body, const QString& listName, ReadOne&& readOne, qsizetype rowsBefore = 0)
{
    Context ctx{listName};
    ctx.row = rowsBefore - 1;
    Document document(body, ctx);
    if (document.IsNull(ondemand::json_type::array))
        return std::nullopt;
    QList<T> items;
    ondemand::array array = document.Array();
    for (auto element : array) {
        ++ctx.row;
        ondemand::value value = ctx.Get(std::move(element));
        readOne(value, items.emplace_back(), ctx);
    }
    document.Finish();
    return items;
}

} // namespace

template <class Kind>
std::optional<QList<Kind>> ReadList(const QByteArray& body, const QString& listName)
{
    return ReadListPart<Kind>(body, listName, 0);
}

template <class Kind>
std::optional<QList<Kind>> ReadListPart(const QByteArray& body, const QString& listName, qsizetype rowsBefore)
{
    return ReadArray<Kind>(
        body, listName, [](ondemand::value& value, Kind& out, Context& ctx) { ReadKind(value, out, ctx, RowDepth); }, rowsBefore);
}

template <class Kind>
std::optional<Kind> ReadObject(const QByteArray& body, const QString& listName)
{
    Context ctx{listName};
    Document document(body, ctx);
    if (document.IsNull(ondemand::json_type::object))
        return std::nullopt;
    Kind item;
    ondemand::value value = document.Value();
    ReadKind(value, item, ctx, 1);
    document.Finish();
    return item;
}

std::optional<QStringList> ReadTexts(const QByteArray& body, const QString& listName)
{
    return ReadArray<QString>(body, listName, [](ondemand::value& value, QString& out, Context& ctx) { Read(value, out, ctx); });
}

#define FC_JSON_READ(Kind)                                                                         \
    template std::optional<QList<Kind>> ReadList<Kind>(const QByteArray&, const QString&);                 \
    template std::optional<QList<Kind>> ReadListPart<Kind>(const QByteArray&, const QString&, qsizetype);         \
    template std::optional<Kind> ReadObject<Kind>(const QByteArray&, const QString&);
FC_JSON_KINDS(FC_JSON_READ)
#undef FC_JSON_READ

} // namespace Json
