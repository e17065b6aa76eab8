#include "ReportFilterViewModel.h"

ReportFilterViewModel::ReportFilterViewModel(QObject* parent)
    : BaseViewModel(parent)
{
}

QUrl ReportFilterViewModel::PopupUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Dashboards/ReportFilterPopup.qml"));
}

QVariantMap ReportFilterViewModel::PopupProperties(const QString& mode, const QList<UserAccountRow>& level3Units,
                                                   const QList<LinkedItemRow>& level2Units,
                                                   const QList<DualTextItemRow>& level1Units)
{
    return {{QStringLiteral("mode"), mode},
            {QStringLiteral("level3Units"), QVariant::fromValue(level3Units)},
            {QStringLiteral("level2Units"), QVariant::fromValue(level2Units)},
            {QStringLiteral("level1Units"), QVariant::fromValue(level1Units)}};
}
