#pragma once

#include <QList>
#include <QString>

#include <vector>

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
        m_texts.reserve(size_t(rows.size()));
        for (const Row& row : rows)
            m_texts.push_back(Fold(text(row)));
    }

    // The rows (those Reset saw) whose field contains the search text, trimmed and folded, in
    // their order; every row for an empty text.
    template <class Row>
    QList<Row> Filter(const QList<Row>& rows, const QString& search) const
    {
        const QString needle = Fold(search.trimmed());
        if (needle.isEmpty())
            return rows;
        // Rows copy rather than move when a list grows: find them first, then copy each once.
        std::vector<qsizetype> found;
        for (qsizetype i = 0; i < rows.size() && size_t(i) < m_texts.size(); ++i) {
            if (m_texts[size_t(i)].contains(needle))
                found.push_back(i);
        }
        QList<Row> matches;
        matches.reserve(qsizetype(found.size()));
        for (qsizetype i : found)
            matches.append(rows[i]);
        return matches;
    }

private:
    std::vector<QString> m_texts;
};

} // namespace TextSearch
