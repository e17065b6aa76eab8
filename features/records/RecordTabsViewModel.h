#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/TextSearch.h"
#include "data/records/Record.h"

#include <QHash>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <array>
#include <optional>
#include <vector>

// The record tabs' one view model, shared by its three lists: the user's dated kind-one and
// kind-two records and the undated ones, each searched by its own text; opens, removes and
// creates records, opens the period list, marks the records that have entries and uploads the
// pending ones (RecordTabsUpload.cpp).
class RecordTabsViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The rows each tab shows: the last load's rows, narrowed by the tab's search text.
    Q_PROPERTY(RowListModel* KindOneItems READ KindOneItems CONSTANT)
    Q_PROPERTY(RowListModel* KindTwoItems READ KindTwoItems CONSTANT)
    Q_PROPERTY(RowListModel* OtherItems READ OtherItems CONSTANT)
    // Each tab's search text; none until the user types.
    Q_PROPERTY(QString KindOneSearchText READ KindOneSearchText WRITE SetKindOneSearchText NOTIFY KindOneSearchTextChanged)
    Q_PROPERTY(QString KindTwoSearchText READ KindTwoSearchText WRITE SetKindTwoSearchText NOTIFY KindTwoSearchTextChanged)
    Q_PROPERTY(QString OtherSearchText READ OtherSearchText WRITE SetOtherSearchText NOTIFY OtherSearchTextChanged)
    // The caption over every tab: when the records were last exchanged with the server.
    Q_PROPERTY(QString UpdateCaption READ UpdateCaption WRITE SetUpdateCaption NOTIFY UpdateCaptionChanged)

public:
    static inline const QString NeverSyncedCaption = QStringLiteral("Not synchronised yet");
    static inline const QString RemoveRefusedMessage =
        QStringLiteral("This record has changes that are not uploaded yet, so it cannot be removed.");
    static inline const QString UploadingText = QStringLiteral("Uploading…");

    explicit RecordTabsViewModel(QObject* parent = nullptr);
    ~RecordTabsViewModel() override;

    RowListModel* KindOneItems() const { return m_kindOne.items; }
    RowListModel* KindTwoItems() const { return m_kindTwo.items; }
    RowListModel* OtherItems() const { return m_other.items; }
    QString KindOneSearchText() const { return m_kindOne.searchText; }
    void SetKindOneSearchText(const QString& value);
    QString KindTwoSearchText() const { return m_kindTwo.searchText; }
    void SetKindTwoSearchText(const QString& value);
    QString OtherSearchText() const { return m_other.searchText; }
    void SetOtherSearchText(const QString& value);
    QString UpdateCaption() const { return m_updateCaption; }
    void SetUpdateCaption(const QString& value) { SetProperty(m_updateCaption, value, "UpdateCaption"); }

    // The host page calls this each time it becomes the current page: the lists reload
    // through the busy flag.
    Q_INVOKABLE void OnAppearing();

    // Commands. Item commands take the row's RowId (the `RowId` role of its list).
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    Q_INVOKABLE void NewRecordCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenPeriodListCommand(const QVariant& parameter = {});
    Q_INVOKABLE void UploadCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenDetailCommand(const QVariant& rowId);
    Q_INVOKABLE void OpenEditCommand(const QVariant& rowId);
    Q_INVOKABLE void RemoveCommand(const QVariant& rowId);

    // Reads the three lists again on the store reader; clears the busy flag once the newest
    // load has ended. A list shows every row it brings, unless its search text changed while
    // it ran (then it shows through that search).
    QCoro::Task<> LoadAsync();
    // Numbers, sends and marks the pending records and their waiting entries, then reloads.
    // Never throws; a second call while one runs does nothing.
    QCoro::Task<> UploadPendingAsync();
    // Marks the undated records that have entries (one pass on the store's writer); answers
    // how many rows changed. The lists show them from the next load on.
    QCoro::Task<int> MarkRecordsWithEntries();

    // The caption text for the time of an exchange with the server.
    static QString CaptionFor(const std::optional<QDateTime>& exchangedAt);

signals:
    void KindOneSearchTextChanged();
    void KindTwoSearchTextChanged();
    void OtherSearchTextChanged();
    void UpdateCaptionChanged();

private:
    // One tab's list: every row of the last load, their folded texts, and what is shown.
    struct Tab
    {
        RowListModel* items = nullptr;
        QList<RecordRow> allRows;
        QList<QString> foldedTexts; // TextSearch::Fold(TextA) per row of allRows
        QString searchText;
        TextSearch::Edits searchEdits;
        qint32 kind = 0; // 0: any kind
    };
    using Stamps = std::array<quint64, 3>; // each tab's TextSearch::Edits stamp, in tab order

    // The three lists as one read: a failing list ends it, the lists before it are kept.
    struct TabRows
    {
        LocalDatabase::UserRecordLists lists;
        std::exception_ptr error; // why they were not read
    };

    QCoro::Task<> LoadCaptionAsync();
    Stamps SearchStamps() const;
    QCoro::Task<> Load(Stamps stamps);
    void Fill(Tab& tab, QList<RecordRow> rows, quint64 stamp);
    void ApplySearch(Tab& tab);
    void SetSearchText(Tab& tab, const QString& value);
    std::optional<RecordRow> FindRow(const QVariant& rowId) const;
    QCoro::Task<> OpenRecord(RecordRow row, QString route);
    void RemoveRecord(const RecordRow& row);
    // Shows the stored state of a row of the other-records list in place of its copy.
    void ShowStored(const RecordRow& stored);
    // Runs an un-awaited operation, recording an error that escapes it.
    void Start(QCoro::Task<> task);

    StoreLoad m_load{this, false}; // the page's busy flag is set by its appearing
    StoreLoad m_captionLoad{this, false};
    Tab m_kindOne;
    Tab m_kindTwo;
    Tab m_other;
    QString m_updateCaption;
    bool m_uploading = false;
    bool m_loadQueued = false;
    Stamps m_queuedStamps{}; // the searches as the queued load was asked for
    quint64 m_loadsBegun = 0;
    // Rows removed while a load ran, with the number of loads begun by then: the loads begun
    // so far may still bring them.
    QHash<qint32, quint64> m_removedWhileLoading;
};
