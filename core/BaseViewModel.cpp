/*
 * Keeps a view model's failures from escaping into Qt by sending them to the crash reporter, and
 * raises change signals by property name. Guard and Detach both catch everything and pass it to
 * RecordFailure. OnPropertyChanged finds a property's own notify signal through the meta-object,
 * so subclasses name properties rather than signals.
 */
#include "BaseViewModel.h"

#include "platform/services/CrashReporter.h"

#include <QMetaProperty>

#include <exception>

void BaseViewModel::RecordFailure(const std::exception_ptr& error)
{
    try {
        // Rethrowing recovers the exception's type: a std::exception keeps its message, and
        // anything else is recorded as "unknown error".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        CrashReporter::Instance().RecordException(e);
    } catch (...) {
        CrashReporter::Instance().RecordException(QStringLiteral("unknown error"));
    }
}

BaseViewModel::BaseViewModel(QObject* parent)
    : QObject(parent)
    , m_title(QStringLiteral(""))
{
}

void BaseViewModel::OnPropertyChanged(const char* name)
{
    const QMetaObject* meta = metaObject();
    if (!name) {
        emit PropertyChanged(QString());
        // Starting after QObject's own properties skips objectName, so only properties declared by
        // view models are announced.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                property.notifySignal().invoke(this, Qt::DirectConnection);
        }
        return;
    }
    emit PropertyChanged(QString::fromLatin1(name));
    // A name that is not a Q_PROPERTY still raises PropertyChanged, but no other signal.
    const int index = meta->indexOfProperty(name);
    if (index >= 0) {
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal())
            property.notifySignal().invoke(this, Qt::DirectConnection);
    }
}

void BaseViewModel::Guard(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        RecordFailure(std::current_exception());
    }
}

void BaseViewModel::Detach(QCoro::Task<> work)
{
    // The task is moved into the coroutine's frame, so it lives until it has been awaited, even
    // though the caller drops the returned task.
    [](QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            RecordFailure(std::current_exception());
        }
    }(std::move(work));
}
