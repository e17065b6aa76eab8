/*
 * Keeps one process-wide attacher in a function-local static; SetAttacher replaces it, and Attach
 * forwards a non-null control to it only while one is set.
 */
#include "RendererHost.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace {

RendererHost::Attacher& CurrentAttacher()
{
    static RendererHost::Attacher attacher;
    return attacher;
}

} // namespace

RendererHost::RendererHost(QObject* parent)
    : QObject(parent)
{
}

RendererHost* RendererHost::create(QQmlEngine* engine, QJSEngine*)
{
    return new RendererHost(engine);
}

void RendererHost::SetAttacher(Attacher attacher)
{
    CurrentAttacher() = std::move(attacher);
}

void RendererHost::Attach(QQuickItem* control, const QString& kind)
{
    if (control && CurrentAttacher())
        CurrentAttacher()(control, kind);
}
