#pragma once

#include "CdsFileState.h"

#include <QString>

class QWidget;

// The scheme's file as the editor last read or wrote it, and the two questions about changes that other
// programs make to it: before a save over a file that changed (overwrite, save as or cancel), and a reload
// when the window is activated while the scheme has no unsaved changes. A file that was deleted meanwhile is
// saved again without a question. The questions go through the interaction seam.
class CdsFileWatch
{
public:
    enum class SaveChoice
    {
        Save,
        SaveAs,
        Cancel,
    };

    // What was just read from or written to the file.
    void Remember(const CdsFileState& state);
    const CdsFileState& GetState() const { return m_state; }

    // Before saving over path.
    SaveChoice BeforeSave(const QString& path, QWidget* parent) const;
    // True when path changed since it was read or written and the user wants it read again. Each change is
    // offered once: a version the user chose to keep is not offered again, and a question is never asked
    // while one is open (its closing activates the window again).
    bool OfferReload(const QString& path, QWidget* parent);

private:
    CdsFileState m_state;
    CdsFileState m_kept; // the changed file the user chose not to reload
    bool m_asking = false;
};
