#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The JSON mapping of the record kinds, driven by each kind's Columns(): one member per
// column (its name), key columns left out. Texts: none <-> null, empty <-> "". Dates: local
// wall-clock text in ApiContract::DateFormat (milliseconds optional when read), invalid <->
// null. Amounts: number tokens, written and read exactly. Optional values: absent <-> null.
//
// Reading is strict about what is there and lenient about what is not: a missing member keeps
// its default, an unknown member is ignored; malformed or truncated JSON, a wrong type or a
// number outside its field's range throws JsonError naming the list and the member.
//
// The templates are instantiated in the .cpp files for every server kind (and only those).
namespace Json {

class JsonError : public std::runtime_error
{
public:
    JsonError(QString list, QString member, QString detail);

    const QString& List() const { return m_list; }
    const QString& Member() const { return m_member; } // empty when no member is involved
    const QString& Detail() const { return m_detail; }

private:
    QString m_list;
    QString m_member;
    QString m_detail;
};

template <class Kind>
QByteArray WriteList(const QList<Kind>& items);
template <class Kind>
QByteArray WriteObject(const Kind& item);
QByteArray WriteTexts(const QStringList& texts);

// A `null` body gives std::nullopt; an empty or blank body is an error ("no answer").
template <class Kind>
std::optional<QList<Kind>> ReadList(const QByteArray& body, const QString& listName);
// One part of a list that arrives in parts: `rowsBefore` counts the rows of the parts before
// it, so that an error names the row of the whole list.
template <class Kind>
std::optional<QList<Kind>> ReadListPart(const QByteArray& body, const QString& listName, qsizetype rowsBefore);
template <class Kind>
std::optional<Kind> ReadObject(const QByteArray& body, const QString& listName);
std::optional<QStringList> ReadTexts(const QByteArray& body, const QString& listName);

// True when the body holds nothing but white space.
bool IsBlank(const QByteArray& body);

// How many readable bytes follow the body's end inside its own buffer. The parser needs
// some; a body read with this much to spare is parsed in place instead of copied.
qsizetype PaddingAfter(const QByteArray& body);
constexpr qsizetype RequiredPadding = 64; // simdjson's SIMDJSON_PADDING

} // namespace Json
