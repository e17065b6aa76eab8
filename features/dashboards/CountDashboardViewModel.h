#pragma once

#include "core/BaseViewModel.h"
#include "data/RowListModel.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"
#include "data/records/UserAccount.h"
#include "platform/charts/Chart.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>


// The count dashboard: for the report month, the two kind counts per unit on up to three
// levels of the unit hierarchy, as far as the signed-in role reaches. Each level has a bar
// chart, its value scale, a row list and three captions; level 2 is narrowed to the chosen
// level-1 unit, level 3 to the chosen level-2 unit (the report filters).
class CountDashboardViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The sections of the role, level names in level order; empty when the role has none.
    Q_PROPERTY(QStringList Sections READ Sections NOTIFY SectionsChanged)
    // Bar charts and their value scales, per level.
    Q_PROPERTY(Chart* Level3Chart READ Level3Chart NOTIFY Level3ChartChanged)
    Q_PROPERTY(Chart* Level2Chart READ Level2Chart NOTIFY Level2ChartChanged)
    Q_PROPERTY(Chart* Level1Chart READ Level1Chart NOTIFY Level1ChartChanged)
    Q_PROPERTY(Chart* Level3ScaleChart READ Level3ScaleChart NOTIFY Level3ScaleChartChanged)
    Q_PROPERTY(Chart* Level2ScaleChart READ Level2ScaleChart NOTIFY Level2ScaleChartChanged)
    Q_PROPERTY(Chart* Level1ScaleChart READ Level1ScaleChart NOTIFY Level1ScaleChartChanged)
    // Captions of the chosen unit of each level (level 3 only feeds the filter).
    Q_PROPERTY(QString Level3UnitText READ Level3UnitText NOTIFY Level3UnitTextChanged)
    Q_PROPERTY(QString Level2UnitText READ Level2UnitText NOTIFY Level2UnitTextChanged)
    Q_PROPERTY(QString Level1UnitText READ Level1UnitText NOTIFY Level1UnitTextChanged)
    // Period, totals and last update of each level.
    Q_PROPERTY(QString Level3PeriodText READ Level3PeriodText NOTIFY Level3PeriodTextChanged)
    Q_PROPERTY(QString Level2PeriodText READ Level2PeriodText NOTIFY Level2PeriodTextChanged)
    Q_PROPERTY(QString Level1PeriodText READ Level1PeriodText NOTIFY Level1PeriodTextChanged)
    Q_PROPERTY(QString Level3TotalsText READ Level3TotalsText NOTIFY Level3TotalsTextChanged)
    Q_PROPERTY(QString Level2TotalsText READ Level2TotalsText NOTIFY Level2TotalsTextChanged)
    Q_PROPERTY(QString Level1TotalsText READ Level1TotalsText NOTIFY Level1TotalsTextChanged)
    Q_PROPERTY(QString Level3UpdateText READ Level3UpdateText NOTIFY Level3UpdateTextChanged)
    Q_PROPERTY(QString Level2UpdateText READ Level2UpdateText NOTIFY Level2UpdateTextChanged)
    Q_PROPERTY(QString Level1UpdateText READ Level1UpdateText NOTIFY Level1UpdateTextChanged)
    // The rows of each level (CountSummaryRow).
    Q_PROPERTY(RowListModel* Level3Rows READ Level3Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level2Rows READ Level2Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level1Rows READ Level1Rows CONSTANT)
    // Which level's panel is shown; all false until a section is selected.
    Q_PROPERTY(bool IsLevel3Visible READ IsLevel3Visible NOTIFY IsLevel3VisibleChanged)
    Q_PROPERTY(bool IsLevel2Visible READ IsLevel2Visible NOTIFY IsLevel2VisibleChanged)
    Q_PROPERTY(bool IsLevel1Visible READ IsLevel1Visible NOTIFY IsLevel1VisibleChanged)
    // Height of the three row lists, from the display's height.
    Q_PROPERTY(int ListHeight READ ListHeight NOTIFY ListHeightChanged)
    // Width of each level's scrolling bar chart; 0 fills its view. Only widening sets it.
    Q_PROPERTY(int Level3ChartWidth READ Level3ChartWidth NOTIFY Level3ChartWidthChanged)
    Q_PROPERTY(int Level2ChartWidth READ Level2ChartWidth NOTIFY Level2ChartWidthChanged)
    Q_PROPERTY(int Level1ChartWidth READ Level1ChartWidth NOTIFY Level1ChartWidthChanged)
    // The page's title.
    Q_PROPERTY(QString PageTitle READ PageTitle CONSTANT)

public:
    // Fixed texts of the captions.
    static inline const QString Level1PeriodLead = QStringLiteral("Regions, ");
    static inline const QString Level2PeriodLead = QStringLiteral("Districts, ");
    static inline const QString Level3PeriodLead = QStringLiteral("Agents, ");
    static inline const QString PeriodTail = QStringLiteral("");
    static inline const QString TotalsLead = QStringLiteral("Total: ");
    static inline const QString TotalsMiddle = QStringLiteral(" / ");
    static inline const QString Level3UpdateFormat = QStringLiteral("dd.MM. HH:mm");

    explicit CountDashboardViewModel(QObject* parent = nullptr);
    ~CountDashboardViewModel() override;

    QStringList Sections() const { return m_sections; }
    Chart* Level3Chart() const { return L(3).chart; }
    Chart* Level2Chart() const { return L(2).chart; }
    Chart* Level1Chart() const { return L(1).chart; }
    Chart* Level3ScaleChart() const { return L(3).scaleChart; }
    Chart* Level2ScaleChart() const { return L(2).scaleChart; }
    Chart* Level1ScaleChart() const { return L(1).scaleChart; }
    QString Level3UnitText() const { return L(3).unitText; }
    QString Level2UnitText() const { return L(2).unitText; }
    QString Level1UnitText() const { return L(1).unitText; }
    QString Level3PeriodText() const { return L(3).periodText; }
    QString Level2PeriodText() const { return L(2).periodText; }
    QString Level1PeriodText() const { return L(1).periodText; }
    QString Level3TotalsText() const { return L(3).totalsText; }
    QString Level2TotalsText() const { return L(2).totalsText; }
    QString Level1TotalsText() const { return L(1).totalsText; }
    QString Level3UpdateText() const { return L(3).updateText; }
    QString Level2UpdateText() const { return L(2).updateText; }
    QString Level1UpdateText() const { return L(1).updateText; }
    RowListModel* Level3Rows() const { return L(3).rowModel; }
    RowListModel* Level2Rows() const { return L(2).rowModel; }
    RowListModel* Level1Rows() const { return L(1).rowModel; }
    bool IsLevel3Visible() const { return L(3).visible; }
    bool IsLevel2Visible() const { return L(2).visible; }
    bool IsLevel1Visible() const { return L(1).visible; }
    int ListHeight() const { return m_listHeight; }
    int Level3ChartWidth() const { return L(3).chartWidth; }
    int Level2ChartWidth() const { return L(2).chartWidth; }
    int Level1ChartWidth() const { return L(1).chartWidth; }
    static QString PageTitle();

    // For the filter popup and tests: the lookup lists and the rows of a level (1 to 3).
    const QList<DualTextItemRow>& Level1Units() const { return m_level1Units; }
    const QList<LinkedItemRow>& Level2Units() const { return m_level2Units; }
    const QList<UserAccountRow>& Level3Units() const { return m_level3Units; }
    const QList<CountSummaryRow>& RowsOf(int level) const { return L(level).rows; }
    QString SelectedSection() const { return m_selectedSection; }

    // Reloads the selected section with a download (the whole load for the level-1 scope).
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    // Opens the report filter for the selected section; an applied filter reloads it.
    Q_INVOKABLE void FilterCommand(const QVariant& parameter = {});
    // Opens the sectioned list of the row at `index` of level `level`'s rows; a row that is
    // gone does nothing.
    Q_INVOKABLE void OpenItemCommand(const QVariant& level, const QVariant& index);
    // The section selector's selection: shows that level's panel.
    Q_INVOKABLE void OnSectionChanged(const QVariant& section);

signals:
    void SectionsChanged();
    void Level3ChartChanged();
    void Level2ChartChanged();
    void Level1ChartChanged();
    void Level3ScaleChartChanged();
    void Level2ScaleChartChanged();
    void Level1ScaleChartChanged();
    void Level3UnitTextChanged();
    void Level2UnitTextChanged();
    void Level1UnitTextChanged();
    void Level3PeriodTextChanged();
    void Level2PeriodTextChanged();
    void Level1PeriodTextChanged();
    void Level3TotalsTextChanged();
    void Level2TotalsTextChanged();
    void Level1TotalsTextChanged();
    void Level3UpdateTextChanged();
    void Level2UpdateTextChanged();
    void Level1UpdateTextChanged();
    void IsLevel3VisibleChanged();
    void IsLevel2VisibleChanged();
    void IsLevel1VisibleChanged();
    void ListHeightChanged();
    void Level3ChartWidthChanged();
    void Level2ChartWidthChanged();
    void Level1ChartWidthChanged();

private:
    // What one level holds.
    struct Level
    {
        QList<CountSummaryRow> rows;
        RowListModel* rowModel = nullptr;
        QPointer<Chart> chart, scaleChart;
        QString unitText, periodText, totalsText, updateText;
        bool visible = false;
        int chartWidth = 0;
        std::pair<qint32, qint32> period; // the report year and month the rows were loaded for
    };
    Level& L(int level) { return m_levels[size_t(level - 1)]; }
    const Level& L(int level) const { return m_levels[size_t(level - 1)]; }
    // Sets a level's member through SetProperty; `name` holds %1 for the level's number.
    template <class T>
    void SetLevel(int level, T Level::*member, const T& value, const char* name);

    QCoro::Task<> InitAsync(bool reloadSelectedOnly, bool force);
    QCoro::Task<> ReloadSelectedSection();
    QCoro::Task<> OpenFilterPopupAsync();
    // Loads, then builds, one level; false when the view model is gone.
    QCoro::Task<bool> LoadAndBuild(int level, bool force);
    QCoro::Task<int> TryLoadRowsAsync(int level, bool force);
    QCoro::Task<int> LoadRowsAsync(int level, bool force);
    void SetRows(int level, QList<CountSummaryRow> rows);
    void SetCaptions(int level);
    // Publishes a level's lookup list and chooses its unit: stores the code, sets the caption.
    template <class Row, class Name>
    void ChooseUnit(int level, QList<Row>& units, QList<Row> scoped, const QString& stored,
                    void (*store)(const QString&), const QString& lead, Name name);
    void LoadLevel1List();
    void LoadLevel2List();
    void LoadLevel3List();
    void LoadListsBefore(int level, bool firstOfRun);
    void BuildCharts(int level);
    void SetListHeight();
    void StartDetached(QCoro::Task<> work);

    QString m_role; // folded once
    QRgb m_firstSeriesColor = 0;
    QRgb m_secondSeriesColor = 0;
    QStringList m_sections;
    QString m_selectedSection;
    std::array<Level, 3> m_levels;
    QList<DualTextItemRow> m_level1Units;
    QList<LinkedItemRow> m_level2Units;
    QList<UserAccountRow> m_level3Units;
    int m_listHeight = 0;
};
