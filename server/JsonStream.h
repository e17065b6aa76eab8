#pragma once

#include "Json.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace Json {

// Cuts a JSON list into parts as its body arrives, so that no one holds the whole body: each
// part is a JSON array of complete rows, taken verbatim from the body, with room after it for
// the parser. It checks only the list's outline (brackets, commas, strings); the parts' reader
// checks the rows. A body that is no list (null, an object, anything malformed before the
// list starts) is kept whole and handed over at the end, for ReadList to answer as it would.
class ListSplitter
{
public:
    using Part = std::function<void(const QByteArray& part)>;

    ListSplitter(QString listName, qsizetype partBytes);

    // Hands over a part whenever the complete rows gathered reach partBytes.
    void Feed(QByteArrayView piece, const Part& part);
    // After the last piece: hands over the last part (the whole body when it is no list).
    // Throws JsonError when the list is cut off or followed by more than white space.
    void Finish(const Part& part);
    bool IsList() const { return m_state != State::Whole; }

private:
    enum class State { Start, List, After, Whole };

    void Scan();
    void Cut(qsizetype end, const Part& part); // the rows before `end` (a comma or the closing bracket)
    [[noreturn]] void Fail(const QString& detail) const;

    QString m_list;
    qsizetype m_partBytes;
    State m_state = State::Start;
    QByteArray m_buffer;     // the bytes not handed over yet; in a list, from the first row not handed over
    qsizetype m_start = 0;   // within a Feed: where the rows not handed over begin in m_buffer
    qsizetype m_scanned = 0; // how far m_buffer has been scanned
    qsizetype m_lastComma = -1; // the last comma between rows in m_buffer
    qsizetype m_end = -1;       // the closing bracket in m_buffer, once seen
    int m_depth = 0;            // inside a row: its open arrays and objects
    bool m_inText = false;
    bool m_rowHasContent = false;
    bool m_sawComma = false;
    qsizetype m_rowsSeen = 0;   // rows before the current one, for errors
};

// Reads a list of one kind as its body arrives, handing the rows to `rows` a part at a time.
template <class Kind>
class ListReader
{
public:
    using Rows = std::function<void(QList<Kind>& rows)>;

    ListReader(QString listName, Rows rows, qsizetype partBytes = 256 * 1024)
        : m_list(listName), m_splitter(std::move(listName), partBytes), m_rows(std::move(rows))
    {
    }

    void Feed(QByteArrayView piece) { m_splitter.Feed(piece, [this](const QByteArray& part) { Read(part); }); }

    // After the last piece: false when the body was null (no rows were handed over). Throws
    // what ReadList throws.
    bool Finish()
    {
        bool present = true;
        m_splitter.Finish([&](const QByteArray& part) { present = Read(part); });
        return present;
    }

private:
    bool Read(const QByteArray& part)
    {
        auto rows = ReadListPart<Kind>(part, m_list, m_read);
        if (!rows)
            return false;
        m_read += rows->size();
        if (!rows->isEmpty())
            m_rows(*rows);
        return true;
    }

    QString m_list;
    ListSplitter m_splitter;
    Rows m_rows;
    qsizetype m_read = 0;
};

} // namespace Json
