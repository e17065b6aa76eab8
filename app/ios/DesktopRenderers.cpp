/*
 * Maps a control's kind to its platform renderer. Install hands Attach to RendererHost, and Attach
 * builds the entry or picker renderer on the control, gives it a QuickTextField over the text
 * field and then sets the element. A null control or any other kind attaches nothing.
 */
#include "DesktopRenderers.h"

#include "platform/ios/BorderlessEntryRenderer.h"
#include "platform/ios/BorderlessPickerRenderer.h"
#include "platform/ios/QuickTextField.h"
#include "ui/shared/RendererHost.h"

namespace DesktopRenderers {

void Attach(QQuickItem* control, const QString& kind)
{
    if (!control)
        return;
    if (kind == QLatin1String("BorderlessEntry")) {
        auto* renderer = new BorderlessEntryRenderer(control);
        renderer->SetNativeControl(std::make_unique<QuickTextField>(control));
        renderer->SetElement(control);
    } else if (kind == QLatin1String("BorderlessPicker")) {
        // The picker's field is its content item, a read-only TextField.
        auto* field = control->property("contentItem").value<QQuickItem*>();
        auto* renderer = new BorderlessPickerRenderer(control);
        // A picker without a content item still gets its renderer and element, but no native
        // control.
        if (field)
            renderer->SetNativeControl(std::make_unique<QuickTextField>(field));
        renderer->SetElement(control);
    }
}

void Install()
{
    RendererHost::SetAttacher(&Attach);
}

} // namespace DesktopRenderers
