#include "FormControls.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace {

// A ScrollView scrolls through the Flickable it holds as its content item.
QQuickItem* FlickableOf(QQuickItem* scrollView)
{
    if (!scrollView)
        return nullptr;
    if (scrollView->metaObject()->indexOfProperty("contentY") >= 0)
        return scrollView;
    return scrollView->property("contentItem").value<QQuickItem*>();
}

// Layouts settle their sizes only when polished; sections that have just opened count.
void PolishBelow(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems())
        PolishBelow(child);
    item->ensurePolished();
}

} // namespace

QuickFormControls::QuickFormControls(QQuickItem* picker, QQuickItem* scrollView)
    : m_picker(picker)
    , m_scrollView(scrollView)
{
}

void QuickFormControls::ClearPicker()
{
    if (m_picker)
        m_picker->setProperty("currentIndex", -1);
}

QCoro::Task<> QuickFormControls::ScrollToShareAsync(double share)
{
    QPointer<QQuickItem> flickable = FlickableOf(m_scrollView);
    if (!flickable)
        co_return;
    if (auto* content = flickable->property("contentItem").value<QQuickItem*>())
        PolishBelow(content);
    const double contentHeight = flickable->property("contentHeight").toDouble();
    const double lastY = std::max(0.0, contentHeight - flickable->height());
    QPropertyAnimation scroll(flickable, "contentY");
    scroll.setDuration(ScrollMilliseconds);
    scroll.setEasingCurve(QEasingCurve::OutCubic);
    scroll.setEndValue(std::clamp(share * contentHeight, 0.0, lastY));
    scroll.start();
    // A page closed meanwhile stops the animation with its Flickable.
    while (scroll.state() != QAbstractAnimation::Stopped)
        co_await qCoro(&scroll, &QAbstractAnimation::stateChanged);
}
