#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/records/AmountBreakdown.h"
#include "data/records/Reference.h"

#include <QPointer>
#include <QRgb>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

class LoadingCover;
class SeriesBarChartKeyed;

// The sectioned charts: for the role's sections (level 1, level 2) the chosen unit's summary
// rows, one per level-2 unit of a level-1 unit or one per user of a level-2 unit, with their
// captions, and the users' first four shares as two charts (bars that scroll, a fixed scale).
// The chosen units are kept in the settings and changed through the section filter popup; the
// breakdown rows are downloaded again when missing, a day old, refreshed or filtered. Units
// and rows are read on the store reader, behind the loading indicator on the first load and a
// refresh until a download starts.
class SectionedChartsViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    // The route's id (the menu sends 0); nothing reads it.
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    // The page's title.
    Q_PROPERTY(QString PageTitle READ PageTitle CONSTANT)
    // The section names the selector offers; empty for a role without sections.
    Q_PROPERTY(QStringList Sections READ Sections NOTIFY SectionsChanged)
    // The level-2 panel's bars chart and its scale chart; null before the first build.
    Q_PROPERTY(QObject* ScrollingChart READ ScrollingChart NOTIFY ScrollingChartChanged)
    Q_PROPERTY(QObject* FixedChart READ FixedChart NOTIFY FixedChartChanged)
    // The width the bars chart needs for its bars, item units; its view widens to it when
    // narrower. 0 fills the view.
    Q_PROPERTY(int ChartWidth READ ChartWidth NOTIFY ChartWidthChanged)
    // When the shown rows were stored; the same in both panels.
    Q_PROPERTY(QString UpdatedText READ UpdatedText NOTIFY TextsChanged)
    // Each panel's heading, unit caption and total.
    Q_PROPERTY(QString Level2HeaderText READ Level2HeaderText NOTIFY TextsChanged)
    Q_PROPERTY(QString Level2InfoText1 READ Level2InfoText1 NOTIFY TextsChanged)
    Q_PROPERTY(QString Level2InfoText2 READ Level2InfoText2 NOTIFY TextsChanged)
    Q_PROPERTY(QString Level1HeaderText READ Level1HeaderText NOTIFY TextsChanged)
    Q_PROPERTY(QString Level1InfoText1 READ Level1InfoText1 NOTIFY TextsChanged)
    Q_PROPERTY(QString Level1InfoText2 READ Level1InfoText2 NOTIFY TextsChanged)
    // One summary row per user of the chosen level-2 unit, and per level-2 unit of the chosen
    // level-1 unit.
    Q_PROPERTY(RowListModel* Level2Rows READ Level2Rows CONSTANT)
    Q_PROPERTY(RowListModel* Level1Rows READ Level1Rows CONSTANT)
    // Which panel shows; neither until a section is reported.
    Q_PROPERTY(bool IsLevel2Visible READ IsLevel2Visible NOTIFY IsLevel2VisibleChanged)
    Q_PROPERTY(bool IsLevel1Visible READ IsLevel1Visible NOTIFY IsLevel1VisibleChanged)
    // The height of both row lists.
    Q_PROPERTY(int ListHeight READ ListHeight NOTIFY ListHeightChanged)

public:
    // The series colours of the users' four shares.
    static inline const std::array<QString, 4> SeriesColorTexts{
        QStringLiteral("#2196F3"), QStringLiteral("#F95724"), QStringLiteral("#4CAF50"), QStringLiteral("#9C27B0")};

    explicit SectionedChartsViewModel(QObject* parent = nullptr);

    QString Id() const { return m_id; }
    void SetId(const QString& value) { m_id = value; }
    static QString PageTitle();
    QStringList Sections() const { return m_sections; }
    QObject* ScrollingChart() const;
    QObject* FixedChart() const;
    int ChartWidth() const { return m_chartWidth; }
    QString UpdatedText() const { return m_updatedText; }
    QString Level2HeaderText() const { return m_level2.header; }
    QString Level2InfoText1() const { return m_level2.unitCaption; }
    QString Level2InfoText2() const { return m_level2.total; }
    QString Level1HeaderText() const { return m_level1.header; }
    QString Level1InfoText1() const { return m_level1.unitCaption; }
    QString Level1InfoText2() const { return m_level1.total; }
    RowListModel* Level2Rows() const { return m_level2Model; }
    RowListModel* Level1Rows() const { return m_level1Model; }
    bool IsLevel2Visible() const { return m_level2Visible; }
    bool IsLevel1Visible() const { return m_level1Visible; }
    int ListHeight() const { return m_listHeight; }
    const QList<LinkedItemRow>& Level2Units() const { return m_level2Units; }
    const QList<DualTextItemRow>& Level1Units() const { return m_level1Units; }
    QString SelectedSection() const { return m_selectedSection; }

    // Commands. A tile's parameter is its index in the selected section's list.
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    Q_INVOKABLE void FilterCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenItemCommand(const QVariant& index);
    Q_INVOKABLE void OnSectionChanged(const QString& section);

    // The first load (force false) or, with reloadOnly, a reload of the selected section.
    QCoro::Task<> InitAsync(bool force, bool reloadOnly);
    // Loads a section's rows (kind 1: level 1, else level 2), downloading first when they are
    // missing, stale or forced; 1 done, 0 when an error was caught or the read gave nothing.
    // The cover, if any, ends when a download starts.
    QCoro::Task<int> LoadAsync(bool force, int kind, LoadingCover* cover = nullptr);
    QCoro::Task<> RefreshAsync(LoadingCover* cover = nullptr);
    QCoro::Task<> OpenFilterPopupAsync();
    QCoro::Task<> OpenRowAsync(std::optional<AmountBreakdownRow> row);
    // The level-2 rows as four series of whole percentages, on both charts.
    void BuildCharts();
    // The users' four shares of one row, in percent, halves to the even neighbour.
    static std::array<qint32, 4> Percentages(const AmountBreakdownRow& row);

signals:
    void SectionsChanged();
    void ScrollingChartChanged();
    void FixedChartChanged();
    void ChartWidthChanged();
    void TextsChanged();
    void IsLevel2VisibleChanged();
    void IsLevel1VisibleChanged();
    void ListHeightChanged();

private:
    // A section's three texts and the unit it shows (none when the role may see no unit).
    struct Panel
    {
        QString header;
        QString unitCaption;
        QString total;
        std::optional<qint32> unitId;
    };

    // Reads the level-1 units (withLevel1) and the level-2 units, then picks the shown ones;
    // false when the read gave nothing.
    QCoro::Task<bool> LoadFilterListsAsync(bool withLevel1);
    void ApplyFilterListA(const QList<LinkedItemRow>& units);
    void ApplyFilterListB(const QList<DualTextItemRow>& units);
    QCoro::Task<std::optional<QList<AmountBreakdownRow>>> QueryRows(int kind);
    void SetRows(int kind, QList<AmountBreakdownRow> rows);
    void SetCaptions(int kind);
    void SetText(QString& field, const QString& value, const char* name);
    bool IsCurrent() const;
    void ReplaceCharts(SeriesBarChartKeyed* scrolling, SeriesBarChartKeyed* fixed);

    QString m_role;
    QString m_id;
    QStringList m_sections;
    QString m_selectedSection;
    std::array<QRgb, 4> m_colors{};
    QPointer<SeriesBarChartKeyed> m_scrollingChart;
    QPointer<SeriesBarChartKeyed> m_fixedChart;
    int m_chartWidth = 0;
    QString m_updatedText;
    Panel m_level2;
    Panel m_level1;
    QList<LinkedItemRow> m_level2Units;
    QList<DualTextItemRow> m_level1Units;
    QList<AmountBreakdownRow> m_level2List;
    QList<AmountBreakdownRow> m_level1List;
    RowListModel* m_level2Model = nullptr;
    RowListModel* m_level1Model = nullptr;
    bool m_level2Visible = false;
    bool m_level1Visible = false;
    int m_listHeight = 0;
    quint64 m_session = 0;
    // The page's loading state is the loading indicator, not IsBusy.
    StoreLoad m_unitsLoad{this, false};
    StoreLoad m_level1Load{this, false};
    StoreLoad m_level2Load{this, false};
};
