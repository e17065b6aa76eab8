#pragma once

#include "ChartCanvas.h"

#include <QList>

#include <functional>

// A canvas that keeps every call, so tests can check what a chart drew and where.
class RecordingCanvas final : public ChartCanvas
{
public:
    enum class Kind { Rect, Line, Circle, Arc, Text };
    struct Call
    {
        Kind CallKind;
        float A = 0, B = 0, C = 0, D = 0; // rect: left, top, width, height; line: x0, y0, x1, y1;
                                          // circle: cx, cy, radius; arc: cx, cy, radius, sweep
        float E = 0;                      // arc: start angle; text: rotation
        QString Text;                     // text only
        ChartPaint Paint;
    };

    void DrawRect(float left, float top, float width, float height, const ChartPaint& paint) override
    {
        m_calls.append({Kind::Rect, left, top, width, height, 0, {}, paint});
    }
    void DrawLine(float x0, float y0, float x1, float y1, const ChartPaint& paint) override
    {
        m_calls.append({Kind::Line, x0, y0, x1, y1, 0, {}, paint});
    }
    void DrawCircle(float cx, float cy, float radius, const ChartPaint& paint) override
    {
        m_calls.append({Kind::Circle, cx, cy, radius, 0, 0, {}, paint});
    }
    void DrawArc(float cx, float cy, float radius, float startDegrees, float sweepDegrees,
                 const ChartPaint& paint) override
    {
        m_calls.append({Kind::Arc, cx, cy, radius, sweepDegrees, startDegrees, {}, paint});
    }
    void DrawText(const QString& text, float x, float y, const ChartPaint& paint, float rotation = 0) override
    {
        m_calls.append({Kind::Text, x, y, 0, 0, rotation, text, paint});
    }

    const QList<Call>& Calls() const { return m_calls; }
    QList<Call> Calls(Kind kind) const { return Where([kind](const Call& c) { return c.CallKind == kind; }); }
    QList<Call> Where(const std::function<bool(const Call&)>& predicate) const
    {
        QList<Call> found;
        for (const Call& call : m_calls)
            if (predicate(call))
                found.append(call);
        return found;
    }
    void Clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
};
