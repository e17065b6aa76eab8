#pragma once

#include "core/BaseViewModel.h"
#include "data/records/Reference.h"
#include "data/records/UserAccount.h"

#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

Q_DECLARE_METATYPE(QList<DualTextItemRow>)
Q_DECLARE_METATYPE(QList<LinkedItemRow>)
Q_DECLARE_METATYPE(QList<UserAccountRow>)

// The report filter popup: the report month and the parent unit of the selected section.
class ReportFilterViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReportFilterViewModel(QObject* parent = nullptr);

    // The popup and the properties it opens with: the mode (a level text) and the three lists.
    static QUrl PopupUrl();
    static QVariantMap PopupProperties(const QString& mode, const QList<UserAccountRow>& level3Units,
                                       const QList<LinkedItemRow>& level2Units,
                                       const QList<DualTextItemRow>& level1Units);
};
