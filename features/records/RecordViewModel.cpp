/*
 * Builds the data for the read-only record page. FirstBlock and SecondBlock are fixed lists of
 * caption/role pairs. Items holds the record as a map from role names to values. Setting RecordKey
 * starts Load through the shared StoreLoad, and Load replaces Items only when the read hands back
 * a result.
 */
#include "RecordViewModel.h"

#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/RowListModel.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncService.h"

namespace {

// Each pair tells the page which value to show beside a caption, e.g. {Caption: "Customer", Role:
// "Text3"} shows the row's Text3 value.
QVariantMap Field(const QString& caption, const char* role)
{
    return {{QStringLiteral("Caption"), caption}, {QStringLiteral("Role"), QString::fromLatin1(role)}};
}

// Labels show dates as the lists do, in the shared date format.
QVariantMap Shown(QVariantMap row)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        // Only QDateTime values are rewritten as text; every other value passes through unchanged.
        if (it->typeId() == QMetaType::QDateTime)
            *it = Formats::FormatDateTime(it->toDateTime());
    }
    return row;
}

} // namespace

RecordViewModel::RecordViewModel(QObject* parent)
    : BaseViewModel(parent)
{
}

QVariantList RecordViewModel::FirstBlock()
{
    return {Field(KeyCaption, "Key"),
            Field(SharedTexts::MarkingLookup5ItemName, "Text7"),
            Field(CustomerCaption, "Text3"),
            Field(SharedTexts::Lookup2RowCaption, "Text4"),
            Field(ContactCaption, "Text5"),
            Field(SharedTexts::Lookup3RowCaption, "Text8")};
}

QVariantList RecordViewModel::SecondBlock()
{
    return {Field(CampaignCaption, "Text2"), Field(PeriodCaption, "PeriodText"), Field(PhoneCaption, "Text6"),
            Field(DateCaption, "Date3"), Field(SavedAtCaption, "SavedAt")};
}

QString RecordViewModel::CloseText()
{
    return SharedTexts::CloseText;
}

void RecordViewModel::SetRecordKey(const QString& value)
{
    m_recordKey = value;
    // Every set starts a new load, even when the key is unchanged.
    Detach(Load(value));
}

void RecordViewModel::CloseCommand(const QVariant&)
{
    Detach(Close());
}

QCoro::Task<> RecordViewModel::Load(QString key)
{
    // Through the reader also for the empty key, so that it overtakes a load still running.
    auto reading = m_load.Read<std::optional<PeriodRecordRow>>(
        [key](LocalDatabase& db) { return key.isEmpty() ? std::nullopt : db.GetPeriodRecordByKey(key); });
    const std::optional<std::optional<PeriodRecordRow>> row = co_await std::move(reading);
    // If the outer optional is empty, Items stays as it was. If only the inner one is empty (no
    // row, or an empty key), Items is cleared to an empty map.
    if (row)
        SetProperty(m_items, *row ? Shown(rowlist::ToMap(**row)) : QVariantMap(), "Items");
}

QCoro::Task<> RecordViewModel::Close()
{
    co_await Navigation::Current()->GoToAsync(QStringLiteral(".."));
}
