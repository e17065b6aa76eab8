#pragma once

#include "core/BaseViewModel.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// Base of the pages opened on top that close through their view model: one close command
// that goes back one page, once. A second tap while the first close runs does nothing, since
// a second ".." would close the page beneath.
class ClosingViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ANONYMOUS
    // The close button's text.
    Q_PROPERTY(QString CloseText READ CloseText CONSTANT)

public:
    // The one go-back text of these pages.
    static inline const QString CloseRoute = QStringLiteral("..");

    explicit ClosingViewModel(QObject* parent = nullptr);

    static QString CloseText();

    // Commands.
    Q_INVOKABLE void CloseCommand(const QVariant& parameter = {});

    // Goes back one page, unless a close already runs.
    QCoro::Task<> CloseAsync();

private:
    bool m_closing = false;
};
