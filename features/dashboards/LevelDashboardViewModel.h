#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "data/RowListModel.h"
#include "data/records/Reference.h"
#include "data/Ticks.h"
#include "data/records/UserAccount.h"
#include "platform/charts/Chart.h"
#include "server/SessionGeneration.h"
#include "ui/shared/charts/DashboardCharts.h"

#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoroFuture>
#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class LoadingCover;
class SeriesChartBase;

// What the count and amount dashboards share: the role's sections and the one shown, the lookup
// lists that narrow each level to one unit of the level above, and per level its rows, charts
// and captions. A level loads its stored rows, downloads them again when missing, forced or a day
// old, then builds its charts. The store is read on the store reader, under the loading
// indicator up to the first download; work that resumes writes nothing once the page is gone or
// its session has ended, and a level's load overtaken by a newer one of that level is dropped.
// Each dashboard adds its rows, captions and charts.
class LevelDashboardViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the two dashboards")
    // The level names the role offers, top first; empty until the first load recognises the role.
    Q_PROPERTY(QStringList Sections READ Sections NOTIFY SectionsChanged)
    // The lookup lists handed to the report filter (row maps); empty until their loaders ran.
    Q_PROPERTY(QVariantList Level3Units READ Level3UnitsList NOTIFY Level3UnitsChanged)
    Q_PROPERTY(QVariantList Level2Units READ Level2UnitsList NOTIFY Level2UnitsChanged)
    Q_PROPERTY(QVariantList Level1Units READ Level1UnitsList NOTIFY Level1UnitsChanged)
    // Captions of the chosen level-2 and level-1 units, which narrow levels 3 and 2.
    Q_PROPERTY(QString Level2UnitText READ Level2UnitText NOTIFY Level2UnitTextChanged)
    Q_PROPERTY(QString Level1UnitText READ Level1UnitText NOTIFY Level1UnitTextChanged)
    // Period and totals captions of levels 3 to 1.
    Q_PROPERTY(QString Level3PeriodText READ Level3PeriodText NOTIFY Level3PeriodTextChanged)
    Q_PROPERTY(QString Level2PeriodText READ Level2PeriodText NOTIFY Level2PeriodTextChanged)
    Q_PROPERTY(QString Level1PeriodText READ Level1PeriodText NOTIFY Level1PeriodTextChanged)
    Q_PROPERTY(QString Level3TotalsText READ Level3TotalsText NOTIFY Level3TotalsTextChanged)
    Q_PROPERTY(QString Level2TotalsText READ Level2TotalsText NOTIFY Level2TotalsTextChanged)
    Q_PROPERTY(QString Level1TotalsText READ Level1TotalsText NOTIFY Level1TotalsTextChanged)
    // The rows of levels 3 to 1; replaced whole by each load.
    Q_PROPERTY(RowListModel* Level3Rows READ Level3Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level2Rows READ Level2Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level1Rows READ Level1Rows CONSTANT)
    // Widths that the level-3 and level-2 scrolling charts need for their bars, item units: a
    // view narrower than that widens and scrolls; 0 fills the view.
    Q_PROPERTY(int Level3ChartWidth READ Level3ChartWidth NOTIFY Level3ChartWidthChanged)
    Q_PROPERTY(int Level2ChartWidth READ Level2ChartWidth NOTIFY Level2ChartWidthChanged)
    // Height of the level lists, from the display's height.
    Q_PROPERTY(int ListHeight READ ListHeight NOTIFY ListHeightChanged)

public:
    // The level members each dashboard announces under a name of its own.
    enum class Field { Chart, AxisChart, UnitText, UpdateText, Visible };
    // Those names: patterns with %1 for the level's number, and two names of their own.
    struct FieldNames
    {
        const char* chart;
        const char* axisChart;
        const char* updateText;
        const char* visible;
        const char* level1Chart;
        const char* level3UnitText;
    };

    ~LevelDashboardViewModel() override;

    QStringList Sections() const { return m_sections; }
    QVariantList Level3UnitsList() const;
    QVariantList Level2UnitsList() const;
    QVariantList Level1UnitsList() const;
    QString Level2UnitText() const { return Of(2).unitText; }
    QString Level1UnitText() const { return Of(1).unitText; }
    QString Level3PeriodText() const { return Of(3).periodText; }
    QString Level2PeriodText() const { return Of(2).periodText; }
    QString Level1PeriodText() const { return Of(1).periodText; }
    QString Level3TotalsText() const { return Of(3).totalsText; }
    QString Level2TotalsText() const { return Of(2).totalsText; }
    QString Level1TotalsText() const { return Of(1).totalsText; }
    RowListModel* Level3Rows() const { return Of(3).rows; }
    RowListModel* Level2Rows() const { return Of(2).rows; }
    RowListModel* Level1Rows() const { return Of(1).rows; }
    int Level3ChartWidth() const { return Of(3).chartWidth; }
    int Level2ChartWidth() const { return Of(2).chartWidth; }
    int ListHeight() const { return m_listHeight; }

    // The lookup lists as rows (none until their loader ran), the selected level name (none
    // until the first load recognises the role) and the role, folded once at construction.
    const std::optional<QList<UserAccountRow>>& Level3UnitRows() const { return m_level3Units; }
    const std::optional<QList<LinkedItemRow>>& Level2UnitRows() const { return m_level2Units; }
    const std::optional<QList<DualTextItemRow>>& Level1UnitRows() const { return m_level1Units; }
    QString SelectedSection() const { return m_selectedSection; }
    QString Role() const { return m_role; }

    // Reloads with downloads forced: the selected level, or every level of a role that has no
    // choice of its own on the level above its first (the level-1 and own-rows scopes).
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    // Opens the report filter for the selected level; an applied filter reloads it.
    Q_INVOKABLE void FilterCommand(const QVariant& parameter = {});
    // The section selector chose a text: its level's panel shows; rows of another period than
    // the report's load again.
    Q_INVOKABLE void OnSectionChanged(const QVariant& section);

signals:
    void SectionsChanged();
    void Level3UnitsChanged();
    void Level2UnitsChanged();
    void Level1UnitsChanged();
    void Level2UnitTextChanged();
    void Level1UnitTextChanged();
    void Level3PeriodTextChanged();
    void Level2PeriodTextChanged();
    void Level1PeriodTextChanged();
    void Level3TotalsTextChanged();
    void Level2TotalsTextChanged();
    void Level1TotalsTextChanged();
    void Level3ChartWidthChanged();
    void Level2ChartWidthChanged();
    void ListHeightChanged();

protected:
    // What one level holds; the dashboards keep its rows, typed, beside it.
    struct Level
    {
        RowListModel* rows = nullptr;
        QPointer<Chart> chart, axisChart;
        QString unitText; // the chosen unit of this level, which narrows the level below
        QString periodText, totalsText, updateText;
        bool visible = false;
        int chartWidth = 0;
        std::pair<qint32, qint32> period; // the report year and month the rows were loaded for
    };
    // `listFailureEndsLoad`: a failing lookup list ends the running load, else it is recorded
    // and the load goes on with the codes stored before.
    LevelDashboardViewModel(RoleScope::Board board, const FieldNames& names, bool listFailureEndsLoad,
                            QObject* parent);

    // How a level's load ended: past its page or session (nothing more may change), dropped for
    // a newer load of the level, or with its rows shown.
    enum class Loaded { Gone, Dropped, Shown };

    const Level& Of(int level) const { return m_levels[size_t(level - 1)]; }
    // Shows the loading indicator over the load's first steps, up to its first download.
    void StartLoad(bool force, bool reloadSelectedOnly);

    // Loads a level's rows and captions; `cover` ends before a download.
    virtual QCoro::Task<Loaded> LoadLevelAsync(int level, bool force, LoadingCover* cover) = 0;
    virtual void BuildCharts(int level) = 0;

    // The unit code that narrows a level: levels 2 to 4 by the chosen unit of the level above.
    static QString FilterCodeOf(int level);
    // Whether work that `self` started in session `generation` may still write.
    static bool Alive(const QPointer<LevelDashboardViewModel>& self, quint64 generation);
    // Ends the loading indicator (when there is one) before a download.
    static void EndCover(LoadingCover* cover);
    // What a read that gave nothing means for work that `self` started in session `generation`.
    static Loaded Unread(const QPointer<LevelDashboardViewModel>& self, quint64 generation);

    // Reads for a level's load on the store reader; nothing once dropped (see StoreLoad), and a
    // failed read throws here.
    template <class Rows>
    QCoro::Task<std::optional<Rows>> ReadAsync(int level, std::function<Rows(LocalDatabase&)> work)
    {
        return m_levelLoads[size_t(level - 1)].ReadOrThrow<Rows>(std::move(work));
    }

    // Called on the store reader: no settings read there.
    template <class Row>
    using Query = std::function<QList<Row>(LocalDatabase& db, qint32 year, qint32 month, const QString& code)>;
    using Download = std::function<QCoro::Task<int>(qint32 year, qint32 month, const QString& code)>;
    // What a fetch ended with, and whether the rows were forced (by the caller or by their age).
    struct Fetched
    {
        Loaded loaded = Loaded::Gone;
        bool forced = false;
    };
    // Publishes a level's stored rows of the report period; downloads them when missing, forced
    // or stale and publishes them read again after a download that succeeded (or after any
    // download with `readAfterFailure`). A narrowed level without a chosen unit has none and
    // asks for none.
    template <class Row>
    QCoro::Task<Fetched> FetchRowsAsync(int level, QList<Row>& rows, bool force, LoadingCover* cover, Query<Row> query,
                                        Download download, bool readAfterFailure = false);

    // The period caption of the report period between a lead and a tail; then the totals and
    // the last update.
    void SetCaptions(int level, const QString& periodLead, const QString& periodTail, const QString& totals,
                     const QString& updated);
    // One bar per row: its value, its value label (amounts in thousands), its shortened label.
    template <class Row, class Value, class Label>
    static ChartSeries SeriesOf(const QList<Row>& rows, QRgb color, bool thousands, Value value, Label label);
    // A level's bars (with their legend) and its value axis, both of `series`; the bars' width
    // follows from their count.
    void SetBarCharts(int level, SeriesChartBase* (*create)(QObject*), const QList<ChartSeries>& series,
                      const QStringList& legend, const QStringList& axisLabels);
    // Replaces a level's chart; the old one goes once the page lets go of it.
    void SetChart(int level, QPointer<Chart> Level::*member, Field field, Chart* chart);
    template <class ChartClass>
    static SeriesChartBase* Create(QObject* parent) { return new ChartClass(parent); }

private:
    Level& Mutable(int level) { return m_levels[size_t(level - 1)]; }
    QByteArray PropertyName(const char* pattern, int level) const;
    QByteArray NameOf(Field field, int level) const;
    template <class T>
    void SetLevel(int level, T Level::*member, const T& value, const QByteArray& name);
    void SetUnitText(int level, const QString& value);
    void SetListHeight();

    QCoro::Task<> InitAsync(bool force, bool reloadSelectedOnly);
    // Without a cover of the caller's, under one of its own.
    QCoro::Task<> ReloadSelectedSection(LoadingCover* cover = nullptr);
    QCoro::Task<> OpenFilterPopupAsync();
    // Stamps the level with the report period, loads it and builds its charts; false once the
    // page is gone or its session ended.
    QCoro::Task<bool> LoadAndBuild(int level, bool force, LoadingCover* cover);
    // The rows of a level's report period, narrowed by its unit; none without a chosen unit.
    template <class Row>
    QCoro::Task<std::optional<QList<Row>>> ReadRowsAsync(int level, const Query<Row>& query);
    // The lookup lists a load of `level` runs first: the level above's, whose unit narrows it,
    // and its own, whose unit narrows the level below. False once the page or session is gone.
    QCoro::Task<bool> LoadListsFor(int level, bool withParent);
    QCoro::Task<bool> LoadList(int level);
    template <class Row, class Name>
    QCoro::Task<bool> LoadUnitsAsync(int level, std::optional<QList<Row>>& units,
                                     std::function<QList<Row>(LocalDatabase&, const RoleScope::Viewer&)> read,
                                     QString lead, Name name);
    template <class Row, class Name>
    void ChooseUnit(int level, std::optional<QList<Row>>& units, QList<Row> scoped, const QString& lead, Name name);
    RoleScope::Viewer Viewer() const;

    RoleScope::Board m_board;
    FieldNames m_names;
    bool m_listFailureEndsLoad = false;
    QString m_role;
    QStringList m_sections;
    QString m_selectedSection;
    std::array<Level, 4> m_levels;
    std::optional<QList<UserAccountRow>> m_level3Units;
    std::optional<QList<LinkedItemRow>> m_level2Units;
    std::optional<QList<DualTextItemRow>> m_level1Units;
    int m_listHeight = 0;
    // Per level its own reads, per lookup list (levels 1 to 3) its own; no busy state of theirs.
    std::array<StoreLoad, 4> m_levelLoads{StoreLoad(this, false), StoreLoad(this, false), StoreLoad(this, false),
                                          StoreLoad(this, false)};
    std::array<StoreLoad, 3> m_listLoads{StoreLoad(this, false), StoreLoad(this, false), StoreLoad(this, false)};
    // Level 1's read may run ahead of its unit list's: its rows show only once the list is in.
    struct ListsAhead
    {
        QPromise<void> done;
        bool listed = false; // the list's load went on
    };
    std::shared_ptr<ListsAhead> m_listsAhead; // set while such a read is being started
};

template <class Row>
QCoro::Task<std::optional<QList<Row>>> LevelDashboardViewModel::ReadRowsAsync(int level, const Query<Row>& query)
{
    const QString code = FilterCodeOf(level);
    // Nothing to read, but still the level's newest load: an older one is dropped.
    if (level > 1 && code.isEmpty())
        return ReadAsync<QList<Row>>(level, [](LocalDatabase&) { return QList<Row>(); });
    const qint32 year = AppSettings::ReportYear();
    const qint32 month = AppSettings::ReportMonth();
    return ReadAsync<QList<Row>>(level, [query, year, month, code](LocalDatabase& db) { return query(db, year, month, code); });
}

template <class Row>
QCoro::Task<LevelDashboardViewModel::Fetched> LevelDashboardViewModel::FetchRowsAsync(int level, QList<Row>& rows, bool force,
                                                                                      LoadingCover* cover, Query<Row> query,
                                                                                      Download download, bool readAfterFailure)
{
    QPointer<LevelDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    // `rows` is the view model's: written only once a read says it is still there.
    auto reading = ReadRowsAsync<Row>(level, query);
    const std::shared_ptr<ListsAhead> ahead = std::exchange(m_listsAhead, nullptr);
    std::optional<QList<Row>> read = co_await std::move(reading);
    if (ahead) {
        QFuture<void> listed = ahead->done.future();
        co_await std::move(listed);
        if (!ahead->listed)
            co_return Fetched{Loaded::Gone, force};
    }
    if (!read)
        co_return Fetched{Unread(self, generation), force};
    rows = std::move(*read);
    Mutable(level).rows->SetRows(rows);
    if (level > 1 && FilterCodeOf(level).isEmpty())
        co_return Fetched{Loaded::Shown, force};
    force = force || DashboardCharts::IsStale(DashboardCharts::Newest(rows), Clock::Now());
    if (rows.isEmpty() || force) {
        EndCover(cover);
        auto downloading = download(AppSettings::ReportYear(), AppSettings::ReportMonth(), FilterCodeOf(level));
        const int answer = co_await std::move(downloading);
        if (!Alive(self, generation))
            co_return Fetched{Loaded::Gone, force};
        AppSettings::EnsureReportPeriod();
        if (answer != 0 || readAfterFailure) {
            auto rereading = ReadRowsAsync<Row>(level, query);
            read = co_await std::move(rereading);
            if (!read)
                co_return Fetched{Unread(self, generation), force};
            rows = std::move(*read);
            Mutable(level).rows->SetRows(rows);
        }
    }
    co_return Fetched{Loaded::Shown, force};
}

template <class Row, class Value, class Label>
ChartSeries LevelDashboardViewModel::SeriesOf(const QList<Row>& rows, QRgb color, bool thousands, Value value, Label label)
{
    ChartSeries series;
    for (const Row& row : rows) {
        const Decimal amount = value(row);
        ChartEntry entry(float(amount.ToDouble()));
        entry.Color = color;
        entry.ValueLabel = DashboardCharts::ChartValueLabelFormat(thousands ? amount / Decimal::FromInt(1000) : amount);
        entry.Label = DashboardCharts::ShortenLabel(qint32(rows.size()), label(row));
        series.append(entry);
    }
    return series;
}
