/*
 * Lets a coroutine await a single yes/no answer. Answer records the first value and emits
 * Answered. Wait returns at once when an answer already came, else suspends until that signal;
 * later answers change nothing.
 */
#pragma once

#include <QObject>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

// One yes/no answer that a coroutine awaits; only the first answer counts.
class AnswerWaiter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool IsDone() const { return m_done; }
    bool Value() const { return m_value; }

    QCoro::Task<bool> Wait()
    {
        // Without this check, a Wait that starts after Answer already ran would wait for a signal
        // that never comes again.
        if (!m_done)
            co_await qCoro(this, &AnswerWaiter::Answered);
        co_return m_value;
    }

public slots:
    void Answer(bool value)
    {
        if (m_done)
            return;
        m_done = true;
        m_value = value;
        emit Answered(value);
    }

signals:
    void Answered(bool value);

private:
    bool m_done = false;
    bool m_value = false;
};
