#pragma once

#include "platform/services/CrashReporter.h"

#include <qcoro/qcorotask.h>

#include <exception>

// Work a command starts and nobody awaits. The task has already run up to its first wait when
// it is handed over; whatever escapes it later is recorded instead of vanishing with the task.
// The caller drops the answer: the task finishes on its own.
inline QCoro::Task<> Unawaited(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    } catch (...) {
        CrashReporter::Instance().RecordException(QStringLiteral("unknown error"));
    }
}
