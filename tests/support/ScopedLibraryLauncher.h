#pragma once

#include "dialogs/ZRCCdsDialogLauncherImpl.h"

// The library's dialog launcher, installed for the guard's lifetime as attaching the library installs it:
// the document's new groups and wizard, and the panes' dialogs, open the real dialogs.
class ScopedLibraryLauncher
{
public:
    ScopedLibraryLauncher() : m_previous(ZRCCdsDialogLauncher::Install(&ZRCCdsDialogLauncherImpl::Library()))
    {
    }
    ~ScopedLibraryLauncher() { ZRCCdsDialogLauncher::Install(m_previous); }
    ScopedLibraryLauncher(const ScopedLibraryLauncher&) = delete;
    ScopedLibraryLauncher& operator=(const ScopedLibraryLauncher&) = delete;

private:
    ZRCCdsDialogLauncher* m_previous;
};
