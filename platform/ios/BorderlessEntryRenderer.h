#pragma once

#include "ViewRenderer.h"

// Draws a BorderlessEntry without the native field's border.
class BorderlessEntryRenderer : public EntryRenderer
{
    Q_OBJECT

public:
    using EntryRenderer::EntryRenderer;

protected:
    void OnElementChanged(QObject* oldElement, QObject* newElement) override;
};
