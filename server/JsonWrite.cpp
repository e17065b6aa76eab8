/*
 * Serialises rows and string lists to JSON text by appending tokens straight into one reserved
 * QByteArray. Writer escapes strings to UTF-8 and formats integers, booleans, decimals, optionals
 * and date-times. Its Object method walks a kind's Columns() and writes every non-key column as
 * "name":value. WriteList, WriteObject and WriteTexts size the buffer from EstimatedSize, wrap the
 * values in brackets or braces, and move the buffer out. Each kind named by FC_JSON_KINDS gets its
 * list and object writers instantiated here.
 */
#include "Json.h"
#include "JsonKinds.h"

#include "data/Decimal.h"
#include "data/orm/Schema.h"

#include <QDateTime>

#include <charconv>

namespace Json {

// Without a member the message reads "JSON of list 'x': detail"; with one, the member's name sits
// between the list and the detail.
JsonError::JsonError(QString list, QString member, QString detail)
    : std::runtime_error(
          (member.isEmpty() ? QStringLiteral("JSON of list '%1': %2").arg(list, detail)
                            : QStringLiteral("JSON of list '%1', member '%2': %3").arg(list, member, detail))
              .toStdString())
    , m_list(std::move(list))
    , m_member(std::move(member))
    , m_detail(std::move(detail))
{
}

namespace {

// Appends JSON tokens to one growing buffer; no intermediate documents, so lists of
// hundreds of thousands of rows cost one pass and one buffer.
class Writer
{
public:
    explicit Writer(qsizetype reserve) { m_out.reserve(reserve); }

    void Raw(char c) { m_out.append(c); }
    void Raw(const char* text) { m_out.append(text); }
    QByteArray Take() { return std::move(m_out); }

    void Value(const QString& text)
    {
        // A null QString becomes JSON null, while an empty but non-null one becomes "".
        if (text.isNull()) {
            Raw("null");
            return;
        }
        Raw('"');
        const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
        const char16_t* end = p + text.size();
        while (p < end) {
            char32_t c = *p++;
            // A high surrogate followed by a low one forms a single code point: D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            else if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD; // a lone surrogate has no UTF-8 form
            AppendEscaped(c);
        }
        Raw('"');
    }

    template <class T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
    void Value(T number)
    {
        // Twenty-four characters hold any 64-bit integer, at most 20 characters with its sign;
        // to_chars returns the end of the digits it wrote.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        m_out.append(buffer, result.ptr - buffer);
    }

    void Value(bool flag) { Raw(flag ? "true" : "false"); }

    void Value(const Decimal& amount)
    {
        // Written bare, without quotes.
        const std::string text = amount.ToStdString();
        m_out.append(text.data(), qsizetype(text.size()));
    }

    void Value(const QDateTime& date)
    {
        const QDate d = date.date();
        // Years outside 1 to 9999 do not fit the four-digit year field, so they are written as
        // null.
        if (!date.isValid() || d.year() < 1 || d.year() > 9999) {
            Raw("null");
            return;
        }
        const QTime t = date.time();
        // The quoted form YYYY-MM-DDTHH:MM:SS.mmm takes 25 bytes and has no time-zone suffix.
        char buffer[26];
        char* p = buffer;
        *p++ = '"';
        p = Digits(p, d.year(), 4);
        *p++ = '-';
        p = Digits(p, d.month(), 2);
        *p++ = '-';
        p = Digits(p, d.day(), 2);
        *p++ = 'T';
        p = Digits(p, t.hour(), 2);
        *p++ = ':';
        p = Digits(p, t.minute(), 2);
        *p++ = ':';
        p = Digits(p, t.second(), 2);
        *p++ = '.';
        p = Digits(p, t.msec(), 3);
        *p++ = '"';
        m_out.append(buffer, p - buffer);
    }

    template <class T>
    void Value(const std::optional<T>& value)
    {
        if (value)
            Value(*value);
        else
            Raw("null");
    }

    template <class Kind>
    void Object(const Kind& item)
    {
        Raw('{');
        bool first = true;
        orm::ForEach(Kind::Columns(), [&](const auto& column) {
            // Key columns are left out of the object.
            if (column.key)
                return;
            if (!first)
                Raw(',');
            first = false;
            Raw('"');
            // Column names are appended as they are, without escaping.
            Raw(column.name);
            Raw("\":");
            Value(item.*column.member);
        });
        Raw('}');
    }

private:
    static char* Digits(char* p, int value, int width)
    {
        // Fills the field from the right with leading zeros: 7 at width 2 gives "07", and only the
        // lowest width digits are kept.
        for (int i = width - 1; i >= 0; --i) {
            p[i] = char('0' + value % 10);
            value /= 10;
        }
        return p + width;
    }

    void AppendEscaped(char32_t c)
    {
        static const char hex[] = "0123456789abcdef";
        if (c < 0x80) {
            switch (c) {
            case '"': Raw("\\\""); return;
            case '\\': Raw("\\\\"); return;
            case '\n': Raw("\\n"); return;
            case '\r': Raw("\\r"); return;
            case '\t': Raw("\\t"); return;
            default:
                if (c < 0x20) {
                    const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15], 0};
                    Raw(escaped);
                } else {
                    Raw(char(c));
                }
                return;
            }
        }
        char buffer[4];
        int n = 0;
        // UTF-8 encoding: the lead byte marks the length and each following byte carries six bits.
        // For example, U+00E9 becomes 0xC3 0xA9.
        if (c < 0x800) {
            buffer[n++] = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            buffer[n++] = char(0xE0 | (c >> 12));
            buffer[n++] = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            buffer[n++] = char(0xF0 | (c >> 18));
            buffer[n++] = char(0x80 | ((c >> 12) & 0x3F));
            buffer[n++] = char(0x80 | ((c >> 6) & 0x3F));
        }
        buffer[n++] = char(0x80 | (c & 0x3F));
        m_out.append(buffer, n);
    }

    QByteArray m_out;
};

template <class Kind>
constexpr qsizetype EstimatedSize()
{
    // Only a reservation guess of 16 bytes plus 24 per column, so five columns reserve 136 bytes
    // per row.
    return 16 + 24 * qsizetype(std::tuple_size_v<decltype(Kind::Columns())>);
}

} // namespace

template <class Kind>
QByteArray WriteList(const QList<Kind>& items)
{
    // Commas go between the objects only, so an empty list gives "[]".
    Writer writer(2 + items.size() * EstimatedSize<Kind>());
    writer.Raw('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            writer.Raw(',');
        writer.Object(items[i]);
    }
    writer.Raw(']');
    return writer.Take();
}

template <class Kind>
QByteArray WriteObject(const Kind& item)
{
    Writer writer(EstimatedSize<Kind>());
    writer.Object(item);
    return writer.Take();
}

QByteArray WriteTexts(const QStringList& texts)
{
    // A null string in the list is written as a null element.
    Writer writer(2 + texts.size() * 16);
    writer.Raw('[');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            writer.Raw(',');
        writer.Value(texts[i]);
    }
    writer.Raw(']');
    return writer.Take();
}

// Explicitly instantiates the list and object writers for each kind, because their templates are
// defined only in this file.
#define FC_JSON_WRITE(Kind)                                                                        \
    template QByteArray WriteList<Kind>(const QList<Kind>&);                                       \
    template QByteArray WriteObject<Kind>(const Kind&);
FC_JSON_KINDS(FC_JSON_WRITE)
#undef FC_JSON_WRITE

} // namespace Json
