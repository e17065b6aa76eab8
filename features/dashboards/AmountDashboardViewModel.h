#pragma once

#include "core/BaseViewModel.h"
#include "data/RoleScope.h"
#include "data/RowListModel.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"
#include "data/records/UserAccount.h"
#include "platform/charts/Chart.h"
#include "platform/charts/DistributionChart.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

class LocalDatabase;

// The amount dashboard: per unit level the report month's rows, their charts and captions;
// the levels the signed-in user's role offers, each narrowed to one chosen parent unit. Rows
// come from the store and are downloaded again when missing, forced or a day old.
class AmountDashboardViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    // The route's id (the menu sends 0); nothing reads it.
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    // The page's title (the menu tile's caption); the inherited Title stays empty.
    Q_PROPERTY(QString PageTitle READ PageTitle CONSTANT)
    // Level 4: bars and legend in the scrolling view, the value axis in the fixed view.
    Q_PROPERTY(Chart* Level4BarChart READ Level4BarChart NOTIFY Level4BarChartChanged)
    Q_PROPERTY(Chart* Level4AxisChart READ Level4AxisChart NOTIFY Level4AxisChartChanged)
    // Level 3 and level 2 likewise.
    Q_PROPERTY(Chart* Level3BarChart READ Level3BarChart NOTIFY Level3BarChartChanged)
    Q_PROPERTY(Chart* Level2BarChart READ Level2BarChart NOTIFY Level2BarChartChanged)
    Q_PROPERTY(Chart* Level3AxisChart READ Level3AxisChart NOTIFY Level3AxisChartChanged)
    Q_PROPERTY(Chart* Level2AxisChart READ Level2AxisChart NOTIFY Level2AxisChartChanged)
    // Level 1: each unit's share of the level-1 total.
    Q_PROPERTY(Chart* Level1Chart READ Level1Chart NOTIFY Level1ChartChanged)
    // The lookup lists handed to the report filter (row maps), level 3 to level 1.
    Q_PROPERTY(QVariantList Level3Units READ Level3UnitsList NOTIFY Level3UnitsChanged)
    // The chosen unit of each narrowed level: level 3 for level 4, level 2 for 3, level 1 for 2.
    Q_PROPERTY(QString AccountText READ AccountText WRITE SetAccountText NOTIFY AccountTextChanged)
    Q_PROPERTY(QString Level2UnitText READ Level2UnitText WRITE SetLevel2UnitText NOTIFY Level2UnitTextChanged)
    Q_PROPERTY(QString Level1UnitText READ Level1UnitText WRITE SetLevel1UnitText NOTIFY Level1UnitTextChanged)
    // Per level: when its rows were saved, their totals and their period.
    Q_PROPERTY(QString Level4UpdatedText READ Level4UpdatedText NOTIFY Level4UpdatedTextChanged)
    Q_PROPERTY(QString Level3UpdatedText READ Level3UpdatedText NOTIFY Level3UpdatedTextChanged)
    Q_PROPERTY(QString Level2UpdatedText READ Level2UpdatedText NOTIFY Level2UpdatedTextChanged)
    Q_PROPERTY(QString Level1UpdatedText READ Level1UpdatedText NOTIFY Level1UpdatedTextChanged)
    Q_PROPERTY(QString Level4TotalsText READ Level4TotalsText NOTIFY Level4TotalsTextChanged)
    Q_PROPERTY(QString Level3TotalsText READ Level3TotalsText NOTIFY Level3TotalsTextChanged)
    Q_PROPERTY(QString Level2TotalsText READ Level2TotalsText NOTIFY Level2TotalsTextChanged)
    Q_PROPERTY(QString Level1TotalsText READ Level1TotalsText NOTIFY Level1TotalsTextChanged)
    Q_PROPERTY(QString Level4PeriodText READ Level4PeriodText NOTIFY Level4PeriodTextChanged)
    Q_PROPERTY(QString Level3PeriodText READ Level3PeriodText NOTIFY Level3PeriodTextChanged)
    Q_PROPERTY(QString Level2PeriodText READ Level2PeriodText NOTIFY Level2PeriodTextChanged)
    Q_PROPERTY(QString Level1PeriodText READ Level1PeriodText NOTIFY Level1PeriodTextChanged)
    // Which level's panel shows; only a section selection changes them.
    Q_PROPERTY(bool ShowLevel4 READ ShowLevel4 NOTIFY ShowLevel4Changed)
    Q_PROPERTY(bool ShowLevel3 READ ShowLevel3 NOTIFY ShowLevel3Changed)
    Q_PROPERTY(bool ShowLevel2 READ ShowLevel2 NOTIFY ShowLevel2Changed)
    Q_PROPERTY(bool ShowLevel1 READ ShowLevel1 NOTIFY ShowLevel1Changed)
    // The rows of each level's list; replaced whole by each load.
    Q_PROPERTY(RowListModel* Level4Rows READ Level4Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level3Rows READ Level3Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level2Rows READ Level2Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level1Rows READ Level1Rows CONSTANT)
    // The level texts the role offers, top first; none until the first load recognises the role.
    Q_PROPERTY(QStringList Sections READ Sections NOTIFY SectionsChanged)
    Q_PROPERTY(QVariantList Level2Units READ Level2UnitsList NOTIFY Level2UnitsChanged)
    Q_PROPERTY(QVariantList Level1Units READ Level1UnitsList NOTIFY Level1UnitsChanged)
    // Height of the four row lists, from the display's height.
    Q_PROPERTY(int ListHeight READ ListHeight NOTIFY ListHeightChanged)
    // Width of the level-1 chart, from the display's width.
    Q_PROPERTY(int ChartWidth READ ChartWidth NOTIFY ChartWidthChanged)
    // Widths of the scrolling level-4, level-3 and level-2 charts: 0 fills the view; a level
    // with many rows widens its chart, and no later load narrows it back to filling.
    Q_PROPERTY(int Level4ChartWidth READ Level4ChartWidth NOTIFY Level4ChartWidthChanged)
    Q_PROPERTY(int Level3ChartWidth READ Level3ChartWidth NOTIFY Level3ChartWidthChanged)
    Q_PROPERTY(int Level2ChartWidth READ Level2ChartWidth NOTIFY Level2ChartWidthChanged)

public:
    // Period captions: a lead per level, the month, the year, a tail.
    static inline const QString Level1PeriodLead = QStringLiteral("Regions in ");
    static inline const QString Level2PeriodLead = QStringLiteral("Districts in ");
    static inline const QString Level3PeriodLead = QStringLiteral("Agents in ");
    static inline const QString Level4PeriodLead = QStringLiteral("Customers in ");
    static inline const QString PeriodTail = QStringLiteral(" (EUR)");
    // Totals captions: the second sum, the middle text, the first sum.
    static inline const QString TotalsLead = QStringLiteral("Target ");
    static inline const QString Level4TotalsLead = QStringLiteral("Agent target ");
    static inline const QString TotalsMiddle = QStringLiteral(" · Revenue ");
    // Stands for a zero amount in the level-4 totals.
    static inline const QString ZeroText = QStringLiteral("–");
    // The two bar series' colours, those of the list columns of their amounts: the first series
    // holds the second amount (the lists' orange column), the second the first amount (blue).
    static inline const QString FirstSeriesColorText = QStringLiteral("#F95724");
    static inline const QString SecondSeriesColorText = QStringLiteral("#2196F3");
    static inline const QString WestSliceColorText = QStringLiteral("#2196F3");
    // Level-1 codes (folded) with a slice colour of their own; any other code gets the default.
    static inline const QStringList SliceKeys = {QStringLiteral("NORTH"), QStringLiteral("SOUTH"),
                                                 QStringLiteral("EAST"), QStringLiteral("WEST"),
                                                 QStringLiteral("CENTRAL")};
    static inline const QStringList SliceColorTexts = {QStringLiteral("#4CAF50"), QStringLiteral("#9C27B0"),
                                                       QStringLiteral("#FFC107"), WestSliceColorText,
                                                       QStringLiteral("#00BCD4")};

    explicit AmountDashboardViewModel(QObject* parent = nullptr);
    ~AmountDashboardViewModel() override;

    QString Id() const { return m_id; }
    void SetId(const QString& value) { m_id = value; }
    static QString PageTitle();
    Chart* Level4BarChart() const { return m_level4BarChart; }
    Chart* Level4AxisChart() const { return m_level4AxisChart; }
    Chart* Level3BarChart() const { return m_level3BarChart; }
    Chart* Level2BarChart() const { return m_level2BarChart; }
    Chart* Level3AxisChart() const { return m_level3AxisChart; }
    Chart* Level2AxisChart() const { return m_level2AxisChart; }
    Chart* Level1Chart() const { return m_level1Chart; }
    QString AccountText() const { return m_accountText; }
    void SetAccountText(const QString& value) { SetProperty(m_accountText, value, "AccountText"); }
    QString Level2UnitText() const { return m_level2UnitText; }
    void SetLevel2UnitText(const QString& value) { SetProperty(m_level2UnitText, value, "Level2UnitText"); }
    QString Level1UnitText() const { return m_level1UnitText; }
    void SetLevel1UnitText(const QString& value) { SetProperty(m_level1UnitText, value, "Level1UnitText"); }
    QString Level4UpdatedText() const { return m_level[3].updatedText; }
    QString Level3UpdatedText() const { return m_level[2].updatedText; }
    QString Level2UpdatedText() const { return m_level[1].updatedText; }
    QString Level1UpdatedText() const { return m_level[0].updatedText; }
    QString Level4TotalsText() const { return m_level[3].totalsText; }
    QString Level3TotalsText() const { return m_level[2].totalsText; }
    QString Level2TotalsText() const { return m_level[1].totalsText; }
    QString Level1TotalsText() const { return m_level[0].totalsText; }
    QString Level4PeriodText() const { return m_level[3].periodText; }
    QString Level3PeriodText() const { return m_level[2].periodText; }
    QString Level2PeriodText() const { return m_level[1].periodText; }
    QString Level1PeriodText() const { return m_level[0].periodText; }
    bool ShowLevel4() const { return m_show[3]; }
    bool ShowLevel3() const { return m_show[2]; }
    bool ShowLevel2() const { return m_show[1]; }
    bool ShowLevel1() const { return m_show[0]; }
    RowListModel* Level4Rows() const { return m_level[3].model; }
    RowListModel* Level3Rows() const { return m_level[2].model; }
    RowListModel* Level2Rows() const { return m_level[1].model; }
    RowListModel* Level1Rows() const { return m_level[0].model; }
    QStringList Sections() const { return m_sections.value_or(QStringList()); }
    int ListHeight() const { return m_listHeight; }
    int ChartWidth() const { return m_chartWidth; }
    int Level4ChartWidth() const { return m_level[3].chartWidth; }
    int Level3ChartWidth() const { return m_level[2].chartWidth; }
    int Level2ChartWidth() const { return m_level[1].chartWidth; }

    // The lookup lists as rows (none until their loader ran).
    const std::optional<QList<UserAccountRow>>& Level3UnitRows() const { return m_level3Units; }
    const std::optional<QList<LinkedItemRow>>& Level2UnitRows() const { return m_level2Units; }
    const std::optional<QList<DualTextItemRow>>& Level1UnitRows() const { return m_level1Units; }
    QVariantList Level3UnitsList() const;
    QVariantList Level2UnitsList() const;
    QVariantList Level1UnitsList() const;
    // The selected level text; none until the first load recognises the role.
    QString SelectedSection() const { return m_selectedSection; }
    // The role, folded once at construction.
    QString Role() const { return m_role; }

    // Commands of the toolbar: reload (the selected level or the role's levels, downloads
    // forced) and the report filter.
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    Q_INVOKABLE void FilterCommand(const QVariant& parameter = {});
    // The section selector chose a text: its level's panel shows, nothing loads.
    Q_INVOKABLE void OnSectionChanged(const QVariant& section);

    // The flows, started without being awaited by construction, the commands and each other.
    QCoro::Task<> InitAsync(bool force, bool reloadSelectedOnly);
    QCoro::Task<> ReloadSelectedSection();
    QCoro::Task<> OpenFilterPopupAsync();

    // Lookup loaders: the role's units of a level, the chosen one's code and caption.
    void LoadLevel1List();
    void LoadLevel2List();
    void LoadLevel3List();
    // Section loaders (1 done, 0 after an error, which they catch) and their guarded forms.
    QCoro::Task<int> LoadLevel1Async(bool force);
    QCoro::Task<int> LoadLevel2Async(bool force);
    QCoro::Task<int> LoadLevel3Async(bool force);
    QCoro::Task<int> LoadLevel4Async(bool force);
    QCoro::Task<int> TryLoadLevelAsync(int level, bool force);
    // Chart builders: new charts from the level's rows.
    void BuildLevel1Chart();
    void BuildLevel2Charts();
    void BuildLevel3Charts();
    void BuildLevel4Charts();


signals:
    void Level4BarChartChanged();
    void Level4AxisChartChanged();
    void Level3BarChartChanged();
    void Level2BarChartChanged();
    void Level3AxisChartChanged();
    void Level2AxisChartChanged();
    void Level1ChartChanged();
    void Level3UnitsChanged();
    void AccountTextChanged();
    void Level2UnitTextChanged();
    void Level1UnitTextChanged();
    void Level4UpdatedTextChanged();
    void Level3UpdatedTextChanged();
    void Level2UpdatedTextChanged();
    void Level1UpdatedTextChanged();
    void Level4TotalsTextChanged();
    void Level3TotalsTextChanged();
    void Level2TotalsTextChanged();
    void Level1TotalsTextChanged();
    void Level4PeriodTextChanged();
    void Level3PeriodTextChanged();
    void Level2PeriodTextChanged();
    void Level1PeriodTextChanged();
    void ShowLevel4Changed();
    void ShowLevel3Changed();
    void ShowLevel2Changed();
    void ShowLevel1Changed();
    void SectionsChanged();
    void Level2UnitsChanged();
    void Level1UnitsChanged();
    void ListHeightChanged();
    void ChartWidthChanged();
    void Level4ChartWidthChanged();
    void Level3ChartWidthChanged();
    void Level2ChartWidthChanged();

private:
    // What each level's loader and builder write; index 0 is level 1.
    struct Level
    {
        RowListModel* model = nullptr;
        QString periodText, totalsText, updatedText;
        int chartWidth = 0;
        std::pair<qint32, qint32> period; // the report year and month the rows were loaded for
    };

    void SetListHeight();
    void SetChartWidth();
    void LoadList(int level);
    template <class Row, class Name>
    void LoadLookup(std::optional<QList<Row>>& list, QList<Row> scoped, const char* property, QString (*code)(),
                    void (*setCode)(const QString&), void (AmountDashboardViewModel::*setCaption)(const QString&),
                    const QString& lead, Name name);
    RoleScope::Viewer Viewer() const;
    QCoro::Task<> LoadAndBuild(int level, bool force);
    void Build(int level);
    void SetLevelText(int level, QString Level::*field, const QString& value, const char* suffix);
    void SetPeriodText(int level);
    void SetEmptyCaptions(int level);
    void SetChartWidthOf(int level, qsizetype rows);
    template <class Row>
    using CodeQuery = QList<Row> (LocalDatabase::*)(qint32, qint32, const QString&);
    using CodeDownload = QCoro::Task<int> (*)(qint32, qint32, QString);
    template <class Row>
    QCoro::Task<int> LoadCodeLevelAsync(int level, bool force, CodeQuery<Row> get, CodeDownload download,
                                        QString (*filter)(), QList<Row>& store);
    template <class Row>
    void SetRows(int level, QList<Row>& store, QList<Row> rows);
    template <class Row>
    void SetTripleCaptions(int level, const QList<Row>& rows, bool lastUpdateAsPattern);
    template <class Row, class ChartClass>
    void BuildPairCharts(int level, const QList<Row>& rows, QPointer<Chart>& bar, QPointer<Chart>& axis);
    void ReplaceChart(QPointer<Chart>& member, Chart* chart, const char* name);
    void SetShow(int shown);
    // Whether work started in `generation` may still write to this view model.
    static bool Alive(const QPointer<AmountDashboardViewModel>& self, quint64 generation);

    QString m_id;
    QString m_role;
    QRgb m_firstSeriesColor = 0;
    QRgb m_secondSeriesColor = 0;
    QPointer<Chart> m_level4BarChart, m_level4AxisChart, m_level3BarChart, m_level2BarChart, m_level3AxisChart,
        m_level2AxisChart, m_level1Chart;
    std::optional<QList<UserAccountRow>> m_level3Units;
    std::optional<QList<LinkedItemRow>> m_level2Units;
    std::optional<QList<DualTextItemRow>> m_level1Units;
    QString m_accountText, m_level2UnitText, m_level1UnitText;
    Level m_level[4];
    bool m_show[4] = {false, false, false, false};
    QList<AmountTripleARow> m_level1Rows;
    QList<AmountTripleBRow> m_level2Rows;
    QList<AmountTripleCRow> m_level3Rows;
    QList<AmountPairRow> m_level4Rows;
    std::optional<AmountTripleCRow> m_level4Summary;
    std::optional<QStringList> m_sections;
    QString m_selectedSection;
    int m_listHeight = 0;
    int m_chartWidth = 0;
};
