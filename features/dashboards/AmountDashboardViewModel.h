#pragma once

#include "LevelDashboardViewModel.h"
#include "data/records/Reports.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The amount dashboard: per unit level the report month's rows, their charts and captions;
// the levels the signed-in user's role offers, each narrowed to one chosen parent unit. Level 4
// adds the chosen account's own summary row to its totals; level 1 shows each unit's share.
class AmountDashboardViewModel : public LevelDashboardViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    // The route's id (the menu sends 0); nothing reads it.
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    // The page's title (the menu tile's caption); the inherited Title stays empty.
    Q_PROPERTY(QString PageTitle READ PageTitle CONSTANT)
    // Levels 4 to 2: bars and legend in the scrolling view, the value axis in the fixed view.
    Q_PROPERTY(Chart* Level4BarChart READ Level4BarChart NOTIFY Level4BarChartChanged)
    Q_PROPERTY(Chart* Level4AxisChart READ Level4AxisChart NOTIFY Level4AxisChartChanged)
    Q_PROPERTY(Chart* Level3BarChart READ Level3BarChart NOTIFY Level3BarChartChanged)
    Q_PROPERTY(Chart* Level2BarChart READ Level2BarChart NOTIFY Level2BarChartChanged)
    Q_PROPERTY(Chart* Level3AxisChart READ Level3AxisChart NOTIFY Level3AxisChartChanged)
    Q_PROPERTY(Chart* Level2AxisChart READ Level2AxisChart NOTIFY Level2AxisChartChanged)
    // Level 1: each unit's share of the level-1 total.
    Q_PROPERTY(Chart* Level1Chart READ Level1Chart NOTIFY Level1ChartChanged)
    // The chosen level-3 unit (the account), which narrows level 4.
    Q_PROPERTY(QString AccountText READ AccountText NOTIFY AccountTextChanged)
    // Level 4's period and totals, as the base's for levels 1 to 3; every level's last update.
    Q_PROPERTY(QString Level4PeriodText READ Level4PeriodText NOTIFY Level4PeriodTextChanged)
    Q_PROPERTY(QString Level4TotalsText READ Level4TotalsText NOTIFY Level4TotalsTextChanged)
    Q_PROPERTY(QString Level4UpdatedText READ Level4UpdatedText NOTIFY Level4UpdatedTextChanged)
    Q_PROPERTY(QString Level3UpdatedText READ Level3UpdatedText NOTIFY Level3UpdatedTextChanged)
    Q_PROPERTY(QString Level2UpdatedText READ Level2UpdatedText NOTIFY Level2UpdatedTextChanged)
    Q_PROPERTY(QString Level1UpdatedText READ Level1UpdatedText NOTIFY Level1UpdatedTextChanged)
    // Which level's panel shows; only a section selection changes them.
    Q_PROPERTY(bool ShowLevel4 READ ShowLevel4 NOTIFY ShowLevel4Changed)
    Q_PROPERTY(bool ShowLevel3 READ ShowLevel3 NOTIFY ShowLevel3Changed)
    Q_PROPERTY(bool ShowLevel2 READ ShowLevel2 NOTIFY ShowLevel2Changed)
    Q_PROPERTY(bool ShowLevel1 READ ShowLevel1 NOTIFY ShowLevel1Changed)
    // Level 4's rows and chart width, as the base's for the levels above.
    Q_PROPERTY(RowListModel* Level4Rows READ Level4Rows CONSTANT)
    Q_PROPERTY(int Level4ChartWidth READ Level4ChartWidth NOTIFY Level4ChartWidthChanged)
    // Width of the level-1 chart, from the display's width.
    Q_PROPERTY(int ChartWidth READ ChartWidth NOTIFY ChartWidthChanged)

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
    Chart* Level4BarChart() const { return Of(4).chart; }
    Chart* Level4AxisChart() const { return Of(4).axisChart; }
    Chart* Level3BarChart() const { return Of(3).chart; }
    Chart* Level2BarChart() const { return Of(2).chart; }
    Chart* Level3AxisChart() const { return Of(3).axisChart; }
    Chart* Level2AxisChart() const { return Of(2).axisChart; }
    Chart* Level1Chart() const { return Of(1).chart; }
    QString AccountText() const { return Of(3).unitText; }
    QString Level4PeriodText() const { return Of(4).periodText; }
    QString Level4TotalsText() const { return Of(4).totalsText; }
    QString Level4UpdatedText() const { return Of(4).updateText; }
    QString Level3UpdatedText() const { return Of(3).updateText; }
    QString Level2UpdatedText() const { return Of(2).updateText; }
    QString Level1UpdatedText() const { return Of(1).updateText; }
    bool ShowLevel4() const { return Of(4).visible; }
    bool ShowLevel3() const { return Of(3).visible; }
    bool ShowLevel2() const { return Of(2).visible; }
    bool ShowLevel1() const { return Of(1).visible; }
    RowListModel* Level4Rows() const { return Of(4).rows; }
    int Level4ChartWidth() const { return Of(4).chartWidth; }
    int ChartWidth() const { return m_chartWidth; }

signals:
    void Level4BarChartChanged();
    void Level4AxisChartChanged();
    void Level3BarChartChanged();
    void Level2BarChartChanged();
    void Level3AxisChartChanged();
    void Level2AxisChartChanged();
    void Level1ChartChanged();
    void AccountTextChanged();
    void Level4PeriodTextChanged();
    void Level4TotalsTextChanged();
    void Level4UpdatedTextChanged();
    void Level3UpdatedTextChanged();
    void Level2UpdatedTextChanged();
    void Level1UpdatedTextChanged();
    void ShowLevel4Changed();
    void ShowLevel3Changed();
    void ShowLevel2Changed();
    void ShowLevel1Changed();
    void Level4ChartWidthChanged();
    void ChartWidthChanged();

protected:
    QCoro::Task<Loaded> LoadLevelAsync(int level, bool force, LoadingCover* cover) override;
    void BuildCharts(int level) override;

private:
    void SetChartWidth();
    // Levels 1 to 3: their rows, then their captions.
    template <class Row>
    QCoro::Task<Loaded> LoadAmountsAsync(int level, QList<Row>& rows, bool force, LoadingCover* cover, Query<Row> query,
                                         Download download);
    QCoro::Task<Loaded> LoadLevel4Async(bool force, LoadingCover* cover);
    // Level 4's summary: the account's own level-3 row, downloaded with its level-2 unit's rows
    // when missing, forced or stale.
    struct Level4Summary
    {
        std::optional<AmountTripleCRow> row;
        QString parentCode; // of the account's level-2 unit; none without one
    };
    QCoro::Task<std::optional<Level4Summary>> ReadLevel4SummaryAsync();
    QCoro::Task<Loaded> LoadLevel4SummaryAsync(bool force, LoadingCover* cover);
    template <class Row>
    void SetAmountCaptions(int level, const QList<Row>& rows, bool lastUpdateAsPattern);
    void SetLevel4Captions();
    template <class Row, class ChartClass>
    void BuildBarCharts(int level, const QList<Row>& rows);
    void BuildLevel1Chart();

    QString m_id;
    QRgb m_firstSeriesColor = 0;
    QRgb m_secondSeriesColor = 0;
    QList<AmountTripleARow> m_level1Rows;
    QList<AmountTripleBRow> m_level2Rows;
    QList<AmountTripleCRow> m_level3Rows;
    QList<AmountPairRow> m_level4Rows;
    std::optional<AmountTripleCRow> m_level4Summary;
    int m_chartWidth = 0;
};
