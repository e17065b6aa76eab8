#include "PickListBase.h"

#include "platform/services/CrashReporter.h"
#include "platform/toolkit/Navigation.h"

#include <QPointer>

PickListBase::PickListBase(QObject* parent)
    : BaseViewModel(parent)
    , m_items(new RowListModel(this))
{
}

void PickListBase::SetSearchText(const QString& value)
{
    // A null name: every binding of the page reads again, the list included.
    SetProperty(m_searchText, value, nullptr, [this] {
        m_searchEdits.Count();
        Filter();
    });
}

void PickListBase::Filter()
{
    Guard([this] { ShowItems(m_searchText.trimmed()); }); // the setter is called from QML: nothing may escape
}

QCoro::Task<> PickListBase::ReadAndShow(quint64 searchStamp)
{
    // Nothing read (overtaken, page gone, or recorded): the rows shown stay.
    if (!co_await ReadItems(m_load))
        co_return;
    // Every row, unless the user typed a search while the load ran.
    if (m_searchEdits.Since(searchStamp))
        Filter();
    else
        Guard([this] { ShowItems({}); });
}

void PickListBase::LoadItems()
{
    Detach(ReadAndShow(m_searchEdits.Stamp()));
}

QCoro::Task<> PickListBase::RefreshAsync()
{
    QPointer<PickListBase> self(this);
    const quint64 searchStamp = m_searchEdits.Stamp();
    SetIsBusy(true);
    try {
        co_await DownloadItems(); // a failed download is recorded by the step; the stored rows show
        if (self)
            co_await self->ReadAndShow(searchStamp);
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    }
    if (self)
        self->SetIsBusy(false);
}

void PickListBase::RefreshCommand(const QVariant&)
{
    Detach(RefreshAsync());
}

void PickListBase::ItemTappedCommand(const QVariant& index)
{
    bool ok = false;
    const int row = index.isValid() ? index.toInt(&ok) : -1;
    if (!ok || m_answering)
        return;
    std::optional<QString> text;
    Guard([&] { text = AnswerAt(row); });
    if (!text)
        return;
    m_answering = true;
    AnswerAsync(*text);
}

QCoro::Task<> PickListBase::AnswerAsync(QString text)
{
    QPointer<PickListBase> self(this);
    std::exception_ptr failure;
    try {
        co_await Navigation::Current()->GoToAsync(text);
    } catch (...) {
        failure = std::current_exception();
    }
    // Answered: the page is leaving (or gone) and never answers again.
    if (!failure || !self)
        co_return;
    self->m_answering = false;
    Guard([&] { self->OnAnswerFailed(failure); });
}
