/*
 * Holds the launcher in a file-local pointer that Install swaps and returns, so a caller can put
 * the previous one back; For folds "none installed" and "not offered" into one null test.
 */
#include "ZRCCdsDialogLauncher.h"

namespace {

ZRCCdsDialogLauncher* g_launcher = nullptr;

} // namespace

ZRCCdsDialogLauncher* ZRCCdsDialogLauncher::Instance()
{
    return g_launcher;
}

ZRCCdsDialogLauncher* ZRCCdsDialogLauncher::Install(ZRCCdsDialogLauncher* launcher)
{
    ZRCCdsDialogLauncher* previous = g_launcher;
    g_launcher = launcher;
    return previous;
}

ZRCCdsDialogLauncher* ZRCCdsDialogLauncher::For(Dialog dialog)
{
    return g_launcher && g_launcher->Offers(dialog) ? g_launcher : nullptr;
}
