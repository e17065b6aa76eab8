/*
 * Splits a JSON array that arrives in pieces into smaller complete JSON arrays. Feed appends each
 * piece to m_buffer. Scan then walks only the bytes not yet scanned, tracking strings, nesting
 * depth and the commas between rows. Cut copies the rows from m_start up to a comma into a new
 * bracketed array and passes it to the caller's callback. After that, Feed drops the bytes already
 * handed over and shifts its offsets. Finish hands over the rows before the closing bracket, or
 * the raw buffer when the body never began with '['.
 */
#include "JsonStream.h"

#include <cstring>

namespace Json {

namespace {

// The four white-space characters JSON allows between tokens.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

ListSplitter::ListSplitter(QString listName, qsizetype partBytes)
    : m_list(std::move(listName))
    , m_partBytes(partBytes)
{
}

void ListSplitter::Fail(const QString& detail) const
{
    // Rows are counted from one: after two commas an error reads "(row 3)".
    throw JsonError(m_list, QString(), QStringLiteral("%1 (row %2)").arg(detail).arg(m_rowsSeen + 1));
}

void ListSplitter::Feed(QByteArrayView piece, const Part& part)
{
    // Once the list has closed, later pieces may hold only white space, and nothing more is
    // buffered.
    if (m_state == State::After) {
        for (const char c : piece) {
            if (!IsSpace(c))
                Fail(QStringLiteral("unexpected content after the JSON value"));
        }
        return;
    }
    m_buffer.append(piece);
    // A part as soon as its rows reach partBytes: a large piece gives several small parts, so
    // that the rows read from one part at a time stay few. The bytes handed over go once per piece.
    for (Scan(); m_state == State::List && m_lastComma - m_start >= m_partBytes; Scan())
        Cut(m_lastComma, part);
    // Drops the rows already handed over and shifts every offset by the same amount, so the buffer
    // keeps only the unfinished rows and m_lastComma still marks the same comma.
    m_buffer.remove(0, m_start);
    m_scanned -= m_start;
    if (m_lastComma >= 0)
        m_lastComma -= m_start;
    m_start = 0;
}

void ListSplitter::Finish(const Part& part)
{
    switch (m_state) {
    case State::Start:
    case State::Whole:
        m_state = State::Whole;
        // An empty body stays in Start and is handed over here as an empty buffer.
        part(std::exchange(m_buffer, {}));
        return;
    case State::List:
        // Fail never returns, so this case cannot fall into After.
        Fail(QStringLiteral("malformed or truncated JSON: the list does not end"));
    case State::After:
        // The rows after the last cut up to the closing bracket; for "[]" this hands over the part
        // "[]".
        Cut(m_buffer.size(), part);
        return;
    }
}

void ListSplitter::Scan()
{
    const char* data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    qsizetype i = m_scanned;
    if (m_state == State::Start) {
        while (i < size && IsSpace(data[i]))
            ++i;
        if (i == size) {
            m_scanned = i;
            return;
        }
        if (data[i] != '[') {
            m_state = State::Whole; // read whole at the end, with ReadList's own answers
            return;
        }
        m_state = State::List;
        // Removes the leading white space and the opening bracket so rows begin at offset zero,
        // then scans the rest as the list body.
        m_buffer.remove(0, i + 1);
        m_scanned = 0;
        Scan();
        return;
    }
    if (m_state != State::List)
        return;
    for (; i < size; ++i) {
        if (m_inText) {
            // Skip to the next quote; it ends the text unless an odd run of backslashes escapes it.
            const void* quote = std::memchr(data + i, '"', size_t(size - i));
            if (!quote) {
                i = size;
                break;
            }
            i = static_cast<const char*>(quote) - data;
            qsizetype slash = i;
            while (data[slash - 1] == '\\') // the text's opening quote stops the walk
                --slash;
            // A quote after an even run of backslashes is a real closing quote, so the text ends;
            // after an odd run the quote is escaped and the text stays open.
            m_inText = (i - slash) % 2 != 0;
            continue;
        }
        switch (data[i]) {
        case '"':
            m_inText = true;
            m_rowHasContent = true;
            break;
        case '[':
        case '{':
            ++m_depth;
            m_rowHasContent = true;
            break;
        case '}':
            if (m_depth == 0)
                Fail(QStringLiteral("malformed JSON: unbalanced brackets"));
            --m_depth;
            break;
        case ']':
            if (m_depth > 0) {
                --m_depth;
                break;
            }
            // A closing bracket straight after a comma, as in [1,], leaves the last row empty.
            if (m_sawComma && !m_rowHasContent)
                Fail(QStringLiteral("malformed JSON: a row is missing"));
            for (qsizetype rest = i + 1; rest < size; ++rest) {
                if (!IsSpace(data[rest]))
                    Fail(QStringLiteral("unexpected content after the JSON value"));
            }
            m_state = State::After;
            // Cuts the bracket off so that Finish can hand over everything up to the buffer's end.
            m_buffer.truncate(i);
            m_scanned = i;
            return;
        case ',':
            if (m_depth > 0)
                break;
            if (!m_rowHasContent)
                Fail(QStringLiteral("malformed JSON: a row is missing"));
            m_lastComma = i;
            m_sawComma = true;
            m_rowHasContent = false;
            ++m_rowsSeen;
            // With partBytes 10 and a first row of ten bytes, the comma at offset 10 stops the
            // scan here, and Feed cuts a part before scanning on from the next byte.
            if (i - m_start >= m_partBytes) {
                m_scanned = i + 1; // the part ends here; the scan goes on after the cut
                return;
            }
            break;
        default:
            if (!IsSpace(data[i]))
                m_rowHasContent = true;
        }
    }
    m_scanned = i;
}

void ListSplitter::Cut(qsizetype end, const Part& part)
{
    QByteArray rows;
    // Two bytes for the brackets, plus RequiredPadding spare bytes after the array.
    rows.reserve(end - m_start + 2 + RequiredPadding);
    rows.append('[');
    rows.append(m_buffer.constData() + m_start, end - m_start);
    rows.append(']');
    // Skips the comma itself; at the closing end the value clamps to the buffer size.
    m_start = qMin(end + 1, m_buffer.size());
    m_scanned = qMax(m_scanned, m_start);
    // Forgets the comma so that Feed's loop cannot cut at it twice: -1 minus m_start is negative.
    m_lastComma = -1;
    part(rows);
}

} // namespace Json
