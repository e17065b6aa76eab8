#pragma once

#include <QPointer>
#include <QQuickItem>

#include <qcoro/qcorotask.h>

// What a record form drives of its page besides bindings: the Lookup5 picker, which it resets
// after a refused first choice, and the form's scroll view, which it scrolls after an accepted
// one. The page hands its two items over; tests put a recording double in their place.
class FormControls
{
public:
    virtual ~FormControls() = default;

    // The picker shows no selection (current index -1), whatever its binding last wrote.
    virtual void ClearPicker() = 0;
    // Scrolls the form, animated, to `share` of its content height (at most to its end).
    virtual QCoro::Task<> ScrollToShareAsync(double share) = 0;
};

// The page's own items: a ComboBox and a ScrollView (or Flickable). Both are held weakly, so
// a page that has closed meanwhile is left alone.
class QuickFormControls : public FormControls
{
public:
    static constexpr int ScrollMilliseconds = 250;

    QuickFormControls(QQuickItem* picker, QQuickItem* scrollView);

    void ClearPicker() override;
    QCoro::Task<> ScrollToShareAsync(double share) override;

private:
    QPointer<QQuickItem> m_picker;
    QPointer<QQuickItem> m_scrollView;
};
