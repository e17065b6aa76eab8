#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/records/Reports.h"

#include <QDateTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

// The current month's three totals from the local store, the day they were stored, and a
// refresh that downloads them again. The first load starts in the constructor; the totals are
// read again each time the page appears and whenever the month step has stored them. Reads
// run on the store reader; the texts stay empty until the first one has ended.
class MonthSummaryViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The first and second amount, whole, with their suffix; a placeholder without a row.
    Q_PROPERTY(QString Amount1Text READ Amount1Text WRITE SetAmount1Text NOTIFY Amount1TextChanged)
    Q_PROPERTY(QString Amount2Text READ Amount2Text WRITE SetAmount2Text NOTIFY Amount2TextChanged)
    // The third amount with its own suffix, or its own placeholder.
    Q_PROPERTY(QString Amount3Text READ Amount3Text WRITE SetAmount3Text NOTIFY Amount3TextChanged)
    // Month name and day of the row's saved-at date (today's without a row).
    Q_PROPERTY(QString DateCaption READ DateCaption WRITE SetDateCaption NOTIFY DateCaptionChanged)
    // The footer: a fixed text and the app's version.
    Q_PROPERTY(QString Heading READ Heading WRITE SetHeading NOTIFY HeadingChanged)
    // The signed-in user's name and role, as stored when the page was built.
    Q_PROPERTY(QString UserName READ UserName CONSTANT)
    Q_PROPERTY(QString UserRole READ UserRole CONSTANT)

public:
    static inline const QString HeadingText = QStringLiteral("Tarvix · version ");
    static inline const QString SuffixA = QStringLiteral(" €");
    static inline const QString SuffixB = QStringLiteral(" open");
    static inline const QString PlaceholderA = QStringLiteral("– €");
    static inline const QString PlaceholderB = QStringLiteral("–");

    explicit MonthSummaryViewModel(QObject* parent = nullptr);

    QString Amount1Text() const { return m_amount1Text; }
    void SetAmount1Text(const QString& value) { SetProperty(m_amount1Text, value, "Amount1Text"); }
    QString Amount2Text() const { return m_amount2Text; }
    void SetAmount2Text(const QString& value) { SetProperty(m_amount2Text, value, "Amount2Text"); }
    QString Amount3Text() const { return m_amount3Text; }
    void SetAmount3Text(const QString& value) { SetProperty(m_amount3Text, value, "Amount3Text"); }
    QString DateCaption() const { return m_dateCaption; }
    void SetDateCaption(const QString& value) { SetProperty(m_dateCaption, value, "DateCaption"); }
    QString Heading() const { return m_heading; }
    void SetHeading(const QString& value) { SetProperty(m_heading, value, "Heading"); }
    QString UserName() const { return m_userName; }
    QString UserRole() const { return m_userRole; }

    // Downloads the month again, reloads and clears IsBusy; never sets it. Not awaited.
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    // The page became the current page: reads the stored totals again.
    Q_INVOKABLE void OnAppearing() { Detach(LoadAsync()); }
    // Opens the account page with the id 0, whatever the parameter. Not awaited.
    Q_INVOKABLE void OpenAccountCommand(const QVariant& parameter = {});

    // Reads the current month's row (the clock once) and sets the four texts; a failed read is
    // recorded and shows the placeholders with today's date. A load overtaken by a newer one
    // sets nothing.
    QCoro::Task<> LoadAsync();
    QCoro::Task<> RefreshAsync();

    // "Month day" for a date.
    static QString DateCaptionFor(const QDate& date);

signals:
    void Amount1TextChanged();
    void Amount2TextChanged();
    void Amount3TextChanged();
    void DateCaptionChanged();
    void HeadingChanged();

private:
    void Show(const std::optional<MonthTotalsRow>& totals, const QDate& today);

    StoreLoad m_load{this, false}; // IsBusy is the pull's
    QString m_amount1Text;
    QString m_amount2Text;
    QString m_amount3Text;
    QString m_dateCaption;
    QString m_heading;
    const QString m_userName;
    const QString m_userRole;
};
