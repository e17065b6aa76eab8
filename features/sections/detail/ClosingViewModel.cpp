/*
 * Implements the close command. The flag stops a second close from navigating while one is
 * running, and it is reset only when navigation throws.
 */
#include "ClosingViewModel.h"

#include "core/SharedTexts.h"
#include "platform/toolkit/Navigation.h"

#include <QPointer>

ClosingViewModel::ClosingViewModel(QObject* parent)
    : BaseViewModel(parent)
{
}

QString ClosingViewModel::CloseText()
{
    return SharedTexts::CloseText;
}

void ClosingViewModel::CloseCommand(const QVariant&)
{
    Detach(CloseAsync());
}

QCoro::Task<> ClosingViewModel::CloseAsync()
{
    if (m_closing)
        co_return;
    m_closing = true;
    // Shows whether the object was destroyed while the navigation was awaited.
    QPointer<ClosingViewModel> self(this);
    try {
        co_await Navigation::Current()->GoToAsync(CloseRoute);
    } catch (...) {
        if (self)
            self->m_closing = false; // a failed close may be tried again
        throw;
    }
}
