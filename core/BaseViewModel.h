#pragma once

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

// Base of every view model: the page title, the busy flag, and SetProperty, the one place
// that decides whether a property changed and announces it.
class BaseViewModel : public QObject
{
    Q_OBJECT
    // The page title; the empty text until a view model sets it.
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY TitleChanged)
    // True while a long operation of the view model runs.
    Q_PROPERTY(bool IsBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)

public:
    explicit BaseViewModel(QObject* parent = nullptr);

    QString Title() const { return m_title; }
    void SetTitle(const QString& value) { SetProperty(m_title, value, "Title"); }
    bool IsBusy() const { return m_isBusy; }
    void SetIsBusy(bool value) { SetProperty(m_isBusy, value, "IsBusy"); }

    // Stores value when it differs from field, runs the callback, then announces the change.
    // Returns whether it changed. A null name announces that every property may have changed.
    template <class T>
    bool SetProperty(T& field, const T& value, const char* name, const std::function<void()>& changed = {});

    // Raises PropertyChanged and the property's own change signal (every one for no name).
    void OnPropertyChanged(const char* name);

    // Where Qt calls in (a command, a query setter): an error that escapes `body` is recorded
    // with the crash reporter and goes no further, so the page stays as it was.
    static void Guard(const std::function<void()>& body);
    // Starts work that nobody awaits; an error that escapes it is recorded the same way. Work
    // that touches its view model after an await holds it by QPointer.
    static void Detach(QCoro::Task<> work);
    // Records an error with the crash reporter, as Guard and Detach do.
    static void RecordFailure(const std::exception_ptr& error);

signals:
    void PropertyChanged(const QString& name);
    void TitleChanged();
    void IsBusyChanged();

private:
    QString m_title;
    bool m_isBusy = false;
};

namespace viewmodel {

// Default equality, except that none and the empty text are different texts.
template <class T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

inline bool Same(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}

inline bool Same(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

} // namespace viewmodel

template <class T>
bool BaseViewModel::SetProperty(T& field, const T& value, const char* name, const std::function<void()>& changed)
{
    if (viewmodel::Same(field, value))
        return false;
    field = value;
    if (changed)
        changed();
    OnPropertyChanged(name);
    return true;
}
