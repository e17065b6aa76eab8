/*
 * Holds every stored info record in m_allItems and narrows it with the search text. The
 * constructor sets the title and starts the first read. Each successful read replaces m_allItems,
 * and ShowItems filters it: by code when the typed text parses as a number, by folded name
 * otherwise. A tap is answered with a back query carrying the row's id, and a failed answer is
 * recorded and told in a fixed alert.
 */
#include "PickListViewModel.h"

#include "core/Localization.h"
#include "core/Routes.h"
#include "data/LocalDatabase.h"
#include "data/TextSearch.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/DialogService.h"
#include "server/SyncService.h"

#include <limits>

PickListViewModel::PickListViewModel(QObject* parent)
    : PickListBase(parent)
{
    SetTitle(Localization::Current()->ParentKindText + Localization::PickListTitleSuffix);
    LoadItems();
}

std::optional<qint32> PickListViewModel::ParseNumber(const QString& text)
{
    // The white space of the C locale; other spaces (no-break, ideographic) are not allowed.
    const auto isSpace = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    // The sign is noted before it is skipped, so "-" followed by digits gives a negative value.
    const bool negative = begin < end && text[begin] == u'-';
    if (begin < end && (text[begin] == u'-' || text[begin] == u'+'))
        ++begin;
    // Nothing left after trimming and the sign, as in "", "  " or "+", is no number.
    if (begin == end)
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The bound is max + 1 so that "-2147483648" reaches 2147483648 here and then negates to
        // the qint32 minimum, while "2147483648" passes this check and is refused after the loop.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1) // stops before qint64 could overflow
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

QCoro::Task<bool> PickListViewModel::ReadItems(StoreLoad& load)
{
    auto reading = load.Read<QList<InfoRecordRow>>([](LocalDatabase& db) { return db.GetAll<InfoRecordRow>(); });
    std::optional<QList<InfoRecordRow>> rows = co_await std::move(reading);
    // A read that brings nothing keeps the rows of the last read, so the list shown stays as it
    // was.
    if (rows)
        m_allItems = std::move(*rows);
    co_return rows.has_value();
}

QCoro::Task<int> PickListViewModel::DownloadItems()
{
    return SyncService::DownloadInfoRecords();
}

void PickListViewModel::ShowItems(const QString& trimmedSearch)
{
    // A number looks in the code as plain decimal digits ("+12" and " 012 " look for "12");
    // it is read from the text as typed, the name search uses the trimmed text.
    if (const std::optional<qint32> number = ParseNumber(SearchText())) {
        // The parsed value, not the typed text, is searched: "-5" looks for "-5" in the code.
        const QString digits = QString::number(*number);
        Show(m_allItems, trimmedSearch, [&](const InfoRecordRow& row) { return row.Code.contains(digits); });
        return;
    }
    // Both sides are folded the same way; an empty trimmed search makes Show keep every row,
    // whatever the needle.
    const QString needle = TextSearch::Fold(trimmedSearch);
    Show(m_allItems, trimmedSearch, [&](const InfoRecordRow& row) { return TextSearch::Fold(row.Text1).contains(needle); });
}

std::optional<QString> PickListViewModel::AnswerAt(int index) const
{
    const InfoRecordRow* row = Items()->At<InfoRecordRow>(index);
    if (!row)
        return std::nullopt;
    // The form below receives the id under the id key of the back navigation.
    return Routes::BackQuery(Routes::IdQueryKey, QString::number(row->Id));
}

void PickListViewModel::OnAnswerFailed(std::exception_ptr error)
{
    // Recorded; the alert keeps to its fixed text (an error's own text may hold file paths).
    try {
        // Rethrowing is the only way to reach the exception object that std::exception_ptr holds.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        CrashReporter::Instance().RecordException(caught);
    } catch (...) {
        CrashReporter::Instance().RecordException(QStringLiteral("pick list answer: unknown error"));
    }
    DialogService::Current()->Alert(AnswerFailedMessage, AnswerFailedTitle, AnswerFailedButtonText);
}
