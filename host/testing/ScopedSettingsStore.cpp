/*
 * Redirects the settings store to a temporary INI file and back.
 */
#include "ScopedSettingsStore.h"

#include "services/ZRCSettingsStore.h"

#include <stdexcept>

ScopedSettingsStore::ScopedSettingsStore()
{
    // Going on without the folder would write the settings somewhere real.
    if (!m_folder.isValid()) {
        // A throw here skips the destructor, and the store has not been touched yet.
        throw std::runtime_error("no temporary folder for the settings: " +
                                 m_folder.errorString().toStdString());
    }
    m_fileName = m_folder.filePath(QStringLiteral("settings.ini"));
    m_previous = ZRCSettingsStore::SetFileName(m_fileName);
}

ScopedSettingsStore::~ScopedSettingsStore()
{
    // Runs before m_folder is destroyed, while the file's folder still exists.
    ZRCSettingsStore::SetFileName(m_previous);
}
