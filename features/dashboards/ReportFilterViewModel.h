#pragma once

#include "core/BaseViewModel.h"
#include "data/records/Reference.h"
#include "data/records/UserAccount.h"

#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

Q_DECLARE_METATYPE(QList<DualTextItemRow>)
Q_DECLARE_METATYPE(QList<LinkedItemRow>)
Q_DECLARE_METATYPE(QList<UserAccountRow>)

// The report filter: the report month and, for a section below the top level, the parent unit
// that narrows it. Opens with the stored choices preselected (never a fallback); Apply writes
// the period, the three codes and the three selections, hidden rows included.
class ReportFilterViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The popup's heading, one per mode.
    Q_PROPERTY(QString Caption READ Caption NOTIFY CaptionChanged)
    // The years from 2021 to this year, ascending, and the picked one (0 none).
    Q_PROPERTY(QVariantList Years READ Years NOTIFY YearsChanged)
    Q_PROPERTY(int SelectedYear READ SelectedYear WRITE SetSelectedYear NOTIFY SelectedYearChanged)
    // The twelve month names of the active language, January first, and the picked number (0 none).
    Q_PROPERTY(QStringList Months READ Months CONSTANT)
    Q_PROPERTY(int SelectedMonth READ SelectedMonth WRITE SetSelectedMonth NOTIFY SelectedMonthChanged)
    // The parent choices' names, and the index of the picked one (-1 none; writing -1 is ignored).
    Q_PROPERTY(QStringList Level3UnitNames READ Level3UnitNames NOTIFY Level3UnitNamesChanged)
    Q_PROPERTY(QStringList Level2UnitNames READ Level2UnitNames NOTIFY Level2UnitNamesChanged)
    Q_PROPERTY(QStringList Level1UnitNames READ Level1UnitNames NOTIFY Level1UnitNamesChanged)
    Q_PROPERTY(int SelectedLevel3Index READ SelectedLevel3Index WRITE SetSelectedLevel3Index NOTIFY SelectedLevel3IndexChanged)
    Q_PROPERTY(int SelectedLevel2Index READ SelectedLevel2Index WRITE SetSelectedLevel2Index NOTIFY SelectedLevel2IndexChanged)
    Q_PROPERTY(int SelectedLevel1Index READ SelectedLevel1Index WRITE SetSelectedLevel1Index NOTIFY SelectedLevel1IndexChanged)
    // Which parent row shows: at most one.
    Q_PROPERTY(bool ShowLevel3Row READ ShowLevel3Row NOTIFY ShowLevel3RowChanged)
    Q_PROPERTY(bool ShowLevel2Row READ ShowLevel2Row NOTIFY ShowLevel2RowChanged)
    Q_PROPERTY(bool ShowLevel1Row READ ShowLevel1Row NOTIFY ShowLevel1RowChanged)
    // Fixed texts of the rows and the button.
    Q_PROPERTY(QString YearCaption MEMBER YearCaptionText CONSTANT)
    Q_PROPERTY(QString MonthCaption MEMBER MonthCaptionText CONSTANT)
    Q_PROPERTY(QString ApplyText READ ApplyText CONSTANT)
    // The parent rows' captions: the level names.
    Q_PROPERTY(QString Level3Caption READ Level3Caption CONSTANT)
    Q_PROPERTY(QString Level2Caption READ Level2Caption CONSTANT)
    Q_PROPERTY(QString Level1Caption READ Level1Caption CONSTANT)

public:
    static inline const QString YearCaptionText = QStringLiteral("Year");
    static inline const QString MonthCaptionText = QStringLiteral("Month");
    static inline const QString Level4Heading = QStringLiteral("Month and agent");
    static inline const QString Level3Heading = QStringLiteral("Month and district");
    static inline const QString Level2Heading = QStringLiteral("Month and region");
    static inline const QString PeriodHeading = QStringLiteral("Month");
    static constexpr int FirstYear = 2021;

    explicit ReportFilterViewModel(QObject* parent = nullptr);

    QString Caption() const { return m_caption; }
    QVariantList Years() const { return m_years; }
    int SelectedYear() const { return m_selectedYear; }
    void SetSelectedYear(int value) { SetProperty(m_selectedYear, value, "SelectedYear"); }
    static QStringList Months();
    int SelectedMonth() const { return m_selectedMonth; }
    void SetSelectedMonth(int value) { SetProperty(m_selectedMonth, value, "SelectedMonth"); }
    QStringList Level3UnitNames() const;
    QStringList Level2UnitNames() const;
    QStringList Level1UnitNames() const;
    int SelectedLevel3Index() const { return m_selected3; }
    void SetSelectedLevel3Index(int value);
    int SelectedLevel2Index() const { return m_selected2; }
    void SetSelectedLevel2Index(int value);
    int SelectedLevel1Index() const { return m_selected1; }
    void SetSelectedLevel1Index(int value);
    bool ShowLevel3Row() const { return m_show3; }
    bool ShowLevel2Row() const { return m_show2; }
    bool ShowLevel1Row() const { return m_show1; }
    static QString ApplyText();
    static QString Level3Caption();
    static QString Level2Caption();
    static QString Level1Caption();

    // The popup and the properties it opens with: the mode (a level text) and the three lists.
    static QUrl PopupUrl();
    static QVariantMap PopupProperties(const QString& mode, const QList<UserAccountRow>& level3Units,
                                       const QList<LinkedItemRow>& level2Units,
                                       const QList<DualTextItemRow>& level1Units);

    // Fills the pickers from the opener's mode and lists (each may be absent) and the stored choice.
    Q_INVOKABLE void Open(const QString& mode, const QVariant& level3Units, const QVariant& level2Units,
                          const QVariant& level1Units);
    // Stores the choice; the popup then closes with true.
    Q_INVOKABLE void ApplyCommand(const QVariant& parameter = {});

signals:
    void CaptionChanged();
    void YearsChanged();
    void SelectedYearChanged();
    void SelectedMonthChanged();
    void Level3UnitNamesChanged();
    void Level2UnitNamesChanged();
    void Level1UnitNamesChanged();
    void SelectedLevel3IndexChanged();
    void SelectedLevel2IndexChanged();
    void SelectedLevel1IndexChanged();
    void ShowLevel3RowChanged();
    void ShowLevel2RowChanged();
    void ShowLevel1RowChanged();
    // The choice is stored.
    void applied();

private:
    void SetMode(const QString& mode);

    QString m_caption;
    QVariantList m_years;
    int m_selectedYear = 0;
    int m_selectedMonth = 0;
    QList<UserAccountRow> m_level3;
    QList<LinkedItemRow> m_level2;
    QList<DualTextItemRow> m_level1;
    int m_selected3 = -1, m_selected2 = -1, m_selected1 = -1;
    bool m_show3 = false, m_show2 = false, m_show1 = false;
};
