/*
 * Removes the native field's border each time a new element arrives, after the base renderer has
 * run.
 */
#include "BorderlessEntryRenderer.h"

void BorderlessEntryRenderer::OnElementChanged(QObject* oldElement, QObject* newElement)
{
    EntryRenderer::OnElementChanged(oldElement, newElement);
    if (Control())
        Control()->SetBorderStyle(NativeTextField::BorderStyle::None);
}
