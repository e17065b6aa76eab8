#pragma once

#include "LevelDashboardViewModel.h"
#include "data/records/Reports.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <array>

// The count dashboard: for the report month, the two kind counts per unit on up to three
// levels of the unit hierarchy, as far as the signed-in role reaches. Each level has a bar
// chart, its value scale, a row list and three captions; level 2 is narrowed to the chosen
// level-1 unit, level 3 to the chosen level-2 unit (the report filters).
class CountDashboardViewModel : public LevelDashboardViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Bar charts and their value scales, per level.
    Q_PROPERTY(Chart* Level3Chart READ Level3Chart NOTIFY Level3ChartChanged)
    Q_PROPERTY(Chart* Level2Chart READ Level2Chart NOTIFY Level2ChartChanged)
    Q_PROPERTY(Chart* Level1Chart READ Level1Chart NOTIFY Level1ChartChanged)
    Q_PROPERTY(Chart* Level3ScaleChart READ Level3ScaleChart NOTIFY Level3ScaleChartChanged)
    Q_PROPERTY(Chart* Level2ScaleChart READ Level2ScaleChart NOTIFY Level2ScaleChartChanged)
    Q_PROPERTY(Chart* Level1ScaleChart READ Level1ScaleChart NOTIFY Level1ScaleChartChanged)
    // Caption of the chosen level-3 unit (it only feeds the filter).
    Q_PROPERTY(QString Level3UnitText READ Level3UnitText NOTIFY Level3UnitTextChanged)
    // Last update of each level.
    Q_PROPERTY(QString Level3UpdateText READ Level3UpdateText NOTIFY Level3UpdateTextChanged)
    Q_PROPERTY(QString Level2UpdateText READ Level2UpdateText NOTIFY Level2UpdateTextChanged)
    Q_PROPERTY(QString Level1UpdateText READ Level1UpdateText NOTIFY Level1UpdateTextChanged)
    // Which level's panel is shown; all false until a section is selected.
    Q_PROPERTY(bool IsLevel3Visible READ IsLevel3Visible NOTIFY IsLevel3VisibleChanged)
    Q_PROPERTY(bool IsLevel2Visible READ IsLevel2Visible NOTIFY IsLevel2VisibleChanged)
    Q_PROPERTY(bool IsLevel1Visible READ IsLevel1Visible NOTIFY IsLevel1VisibleChanged)
    // Width of the level-1 scrolling bar chart, as the base's for levels 2 and 3.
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

    Chart* Level3Chart() const { return Of(3).chart; }
    Chart* Level2Chart() const { return Of(2).chart; }
    Chart* Level1Chart() const { return Of(1).chart; }
    Chart* Level3ScaleChart() const { return Of(3).axisChart; }
    Chart* Level2ScaleChart() const { return Of(2).axisChart; }
    Chart* Level1ScaleChart() const { return Of(1).axisChart; }
    QString Level3UnitText() const { return Of(3).unitText; }
    QString Level3UpdateText() const { return Of(3).updateText; }
    QString Level2UpdateText() const { return Of(2).updateText; }
    QString Level1UpdateText() const { return Of(1).updateText; }
    bool IsLevel3Visible() const { return Of(3).visible; }
    bool IsLevel2Visible() const { return Of(2).visible; }
    bool IsLevel1Visible() const { return Of(1).visible; }
    int Level1ChartWidth() const { return Of(1).chartWidth; }
    static QString PageTitle();

    // The rows of a level (1 to 3).
    const QList<CountSummaryRow>& RowsOf(int level) const { return m_rows[size_t(level - 1)]; }

    // Opens the sectioned list of the row at `index` of level `level`'s rows; a row that is
    // gone does nothing.
    Q_INVOKABLE void OpenItemCommand(const QVariant& level, const QVariant& index);

signals:
    void Level3ChartChanged();
    void Level2ChartChanged();
    void Level1ChartChanged();
    void Level3ScaleChartChanged();
    void Level2ScaleChartChanged();
    void Level1ScaleChartChanged();
    void Level3UnitTextChanged();
    void Level3UpdateTextChanged();
    void Level2UpdateTextChanged();
    void Level1UpdateTextChanged();
    void IsLevel3VisibleChanged();
    void IsLevel2VisibleChanged();
    void IsLevel1VisibleChanged();
    void Level1ChartWidthChanged();

protected:
    QCoro::Task<Loaded> LoadLevelAsync(int level, bool force, LoadingCover* cover) override;
    void BuildCharts(int level) override;

private:
    void SetCountCaptions(int level);

    QRgb m_firstSeriesColor = 0;
    QRgb m_secondSeriesColor = 0;
    std::array<QList<CountSummaryRow>, 3> m_rows;
};
