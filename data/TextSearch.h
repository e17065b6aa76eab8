#pragma once

#include <QList>
#include <QString>

// The one letter-case folding of every list search (upper case): both sides of a comparison
// are folded the same way, and the match is an ordinal substring test.
namespace TextSearch {

inline QString Fold(const QString& text)
{
    return text.toUpper();
}

// One text field of a list's rows, folded once per row, so that a keystroke folds only what
// was typed.
class FoldedTexts
{
public:
    template <class Row, class Text>
    void Reset(const QList<Row>& rows, Text text)
    {
        m_texts.clear();
        m_texts.reserve(rows.size());
        for (const Row& row : rows)
            m_texts.append(Fold(text(row)));
    }

    // The indexes of the rows (of those Reset saw) whose field contains the search text,
    // trimmed and folded, in their order; every row's for an empty text.
    QList<qsizetype> Matches(const QString& search) const
    {
        const QString needle = Fold(search.trimmed());
        QList<qsizetype> found;
        found.reserve(needle.isEmpty() ? m_texts.size() : 0);
        for (qsizetype i = 0; i < m_texts.size(); ++i) {
            if (needle.isEmpty() || m_texts[i].contains(needle))
                found.append(i);
        }
        return found;
    }

    // The matching rows themselves, copied once each; every row for an empty text.
    template <class Row>
    QList<Row> Filter(const QList<Row>& rows, const QString& search) const
    {
        if (search.trimmed().isEmpty())
            return rows;
        const QList<qsizetype> found = Matches(search);
        QList<Row> matches;
        matches.reserve(found.size());
        for (qsizetype i : found) {
            if (i < rows.size())
                matches.append(rows[i]);
        }
        return matches;
    }

private:
    QList<QString> m_texts; // shared, not copied, when a reader thread hands it over
};

// Counts the changes of one list's search text. A load takes a stamp as it begins; the rows
// it brings show every row, unless the text changed since the stamp (typed while the load
// ran): then they show through the search, as they would have had they been there already.
class Edits
{
public:
    void Count() { ++m_count; }
    quint64 Stamp() const { return m_count; }
    bool Since(quint64 stamp) const { return m_count != stamp; }

private:
    quint64 m_count = 0;
};

} // namespace TextSearch
