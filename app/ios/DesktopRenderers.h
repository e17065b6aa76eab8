#pragma once

#include <QString>

class QQuickItem;

// The desktop head's renderers: the borderless controls get the same renderers as on iOS,
// acting on their QML text fields (QuickTextField).
namespace DesktopRenderers {

// Attaches the renderer for one control; kind is "BorderlessEntry" or "BorderlessPicker".
// The renderer lives as long as the control.
void Attach(QQuickItem* control, const QString& kind);

// From now on every borderless control that QML builds gets its renderer (RendererHost).
void Install();

} // namespace DesktopRenderers
