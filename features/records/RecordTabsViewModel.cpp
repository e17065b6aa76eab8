#include "RecordTabsViewModel.h"

RecordTabsViewModel::RecordTabsViewModel(QObject* parent)
    : BaseViewModel(parent)
{
    m_kindOne.items = new RowListModel(this);
    m_kindTwo.items = new RowListModel(this);
    m_other.items = new RowListModel(this);
}

RecordTabsViewModel::~RecordTabsViewModel() = default;

void RecordTabsViewModel::SetKindOneSearchText(const QString&) {}
void RecordTabsViewModel::SetKindTwoSearchText(const QString&) {}
void RecordTabsViewModel::SetOtherSearchText(const QString&) {}
void RecordTabsViewModel::OnAppearing() {}
void RecordTabsViewModel::RefreshCommand(const QVariant&) {}
void RecordTabsViewModel::NewRecordCommand(const QVariant&) {}
void RecordTabsViewModel::OpenPeriodListCommand(const QVariant&) {}
void RecordTabsViewModel::UploadCommand(const QVariant&) {}
void RecordTabsViewModel::OpenDetailCommand(const QVariant&) {}
void RecordTabsViewModel::OpenEditCommand(const QVariant&) {}
void RecordTabsViewModel::RemoveCommand(const QVariant&) {}
void RecordTabsViewModel::LoadAsync() {}
QCoro::Task<int> RecordTabsViewModel::MarkRecordsWithEntries() { co_return 0; }
QString RecordTabsViewModel::CaptionFor(const std::optional<QDateTime>&) { return {}; }
