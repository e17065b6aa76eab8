#pragma once

#include "detail/ClosingViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/records/Reports.h"

#include <QStringList>

// The count rows of one unit in the report period, split by kind into two sections. Opened by
// the count dashboard's row tap with its level name (mode), the row's user id and its level-2
// and level-1 codes; loads when the level-1 code, the last value, arrives. The lists stay
// empty while the first load reads.
class SectionedListViewModel : public ClosingViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:section", "Mode")
    Q_CLASSINFO("query:id", "UserId")
    Q_CLASSINFO("query:t1", "Level2Code")
    Q_CLASSINFO("query:t2", "Level1Code")
    // The count dashboard's level name; sets the title.
    Q_PROPERTY(QString Mode READ Mode WRITE SetMode)
    // The tapped account (level-3 mode).
    Q_PROPERTY(qint32 UserId READ UserId WRITE SetUserId)
    // The tapped unit's level-2 code (level-2 mode).
    Q_PROPERTY(QString Level2Code READ Level2Code WRITE SetLevel2Code)
    // The tapped unit's level-1 code (level-1 mode); each set loads.
    Q_PROPERTY(QString Level1Code READ Level1Code WRITE SetLevel1Code)
    // The two kind names, kind 1 first.
    Q_PROPERTY(QStringList Sections READ Sections CONSTANT)
    // The three column captions over the rows: caption and account, detail, count.
    Q_PROPERTY(QStringList HeaderCaptions READ HeaderCaptions CONSTANT)
    // The unit's rows of kind 1 and of kind 2.
    Q_PROPERTY(RowListModel* KindOneItems READ KindOneItems CONSTANT)
    Q_PROPERTY(RowListModel* KindTwoItems READ KindTwoItems CONSTANT)
    // Which list shows; neither until a section is reported.
    Q_PROPERTY(bool IsKindOneVisible READ IsKindOneVisible NOTIFY IsKindOneVisibleChanged)
    Q_PROPERTY(bool IsKindTwoVisible READ IsKindTwoVisible NOTIFY IsKindTwoVisibleChanged)

public:
    static inline const QString TitlePrefix = QStringLiteral("Activity: ");
    static inline const QString DetailCaption = QStringLiteral("Detail");
    static inline const QString CountCaption = QStringLiteral("Count");

    explicit SectionedListViewModel(QObject* parent = nullptr);

    QString Mode() const { return m_mode; }
    void SetMode(const QString& value);
    qint32 UserId() const { return m_userId; }
    void SetUserId(qint32 value) { m_userId = value; }
    QString Level2Code() const { return m_level2Code; }
    void SetLevel2Code(const QString& value) { m_level2Code = value; }
    QString Level1Code() const { return m_level1Code; }
    void SetLevel1Code(const QString& value);
    QStringList Sections() const { return m_sections; }
    static QStringList HeaderCaptions();
    RowListModel* KindOneItems() const { return m_kindOne; }
    RowListModel* KindTwoItems() const { return m_kindTwo; }
    bool IsKindOneVisible() const { return m_kindOneVisible; }
    bool IsKindTwoVisible() const { return m_kindTwoVisible; }

    // Commands.
    Q_INVOKABLE void OnSectionChanged(const QString& section);

    // Reads the unit's count rows of the period on the store reader and shows them split by
    // kind; an unknown mode leaves both lists as they are.
    QCoro::Task<> LoadAsync();

signals:
    void IsKindOneVisibleChanged();
    void IsKindTwoVisibleChanged();

private:
    QString m_mode;
    qint32 m_userId = 0;
    QString m_level2Code;
    QString m_level1Code;
    QStringList m_sections;
    RowListModel* m_kindOne = nullptr;
    RowListModel* m_kindTwo = nullptr;
    bool m_kindOneVisible = false;
    bool m_kindTwoVisible = false;
    StoreLoad m_load{this};
};
