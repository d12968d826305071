#pragma once

class QWidget;

// Keeps the size and place of a resizable dialog between sessions, in the settings store
// (ZRCSettingsStore) under DialogPlacement/<key>. Dialogs derive from it next to their dialog class and
// restore before they are first shown, save when they close.
class ZCWPeWndSettings
{
public:
    explicit ZCWPeWndSettings(long key) : m_key(key) {}

    long GetWindowSettingsKey() const { return m_key; }

    // Gives window the stored size and place (moved onto a screen when that screen is gone). False, and
    // window unchanged, when nothing usable is stored.
    bool RestoreWindowPlacement(QWidget& window) const;
    void SaveWindowPlacement(const QWidget& window) const;

private:
    long m_key;
};
