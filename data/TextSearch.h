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

} // namespace TextSearch
