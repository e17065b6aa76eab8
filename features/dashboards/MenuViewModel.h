#pragma once

#include "core/BaseViewModel.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The menu: one command per analysis page, and whether the signed-in role sees the two tiles
// that not every role gets. The role is read once, when the menu is made.
class MenuViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // True for the roles that the count dashboard and the sectioned charts serve.
    Q_PROPERTY(bool HasFullMenu READ HasFullMenu WRITE SetHasFullMenu NOTIFY HasFullMenuChanged)
    // The tiles' captions, top to bottom.
    Q_PROPERTY(QString AmountDashboardCaption READ AmountDashboardCaption CONSTANT)
    Q_PROPERTY(QString CountDashboardCaption MEMBER CountDashboardCaptionText CONSTANT)
    Q_PROPERTY(QString UserRecordListCaption MEMBER UserRecordListCaptionText CONSTANT)
    Q_PROPERTY(QString SectionedChartsCaption MEMBER SectionedChartsCaptionText CONSTANT)

public:
    static inline const QString CountDashboardCaptionText = QStringLiteral("Visits by unit");
    static inline const QString UserRecordListCaptionText = QStringLiteral("Sales by product");
    static inline const QString SectionedChartsCaptionText = QStringLiteral("Unit comparison");

    explicit MenuViewModel(QObject* parent = nullptr);

    bool HasFullMenu() const { return m_hasFullMenu; }
    void SetHasFullMenu(bool value) { SetProperty(m_hasFullMenu, value, "HasFullMenu"); }
    static QString AmountDashboardCaption();

    // Each opens its page with the id query 0; the parameter is ignored.
    Q_INVOKABLE void OpenAmountDashboardCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenCountDashboardCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenSectionedChartsCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenUserRecordListCommand(const QVariant& parameter = {});

signals:
    void HasFullMenuChanged();

private:
    static void Open(const QString& route);

    bool m_hasFullMenu = false;
};
