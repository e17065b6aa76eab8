#pragma once

#include "platform/toolkit/DialogService.h"

#include <QString>

// The loading indicator over a page's local steps (its store reads): shown when made, hidden
// once, by End() or when the cover goes, whichever comes first. Held by the load's coroutine,
// so that a read that fails, is dropped or outlives its page never leaves the mask up.
class LoadingCover
{
public:
    explicit LoadingCover(const QString& text) { DialogService::Current()->ShowLoading(text, DialogService::DarkMask); }
    ~LoadingCover() { End(); }
    LoadingCover(const LoadingCover&) = delete;
    LoadingCover& operator=(const LoadingCover&) = delete;

    void End()
    {
        if (!m_shown)
            return;
        m_shown = false;
        if (DialogService* dialogs = DialogService::Current())
            dialogs->HideLoading();
    }

private:
    bool m_shown = true;
};
