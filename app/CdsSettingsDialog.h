#pragma once

#include "ZRCCodingSchemeSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

// The coding-scheme settings: sampling method, automatic check, key-code length, the compatibility check
// with its maxima, whether scored elements may be deleted, and the configuration lock.
class CdsSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        ZRCCodingSchemeSettings settings;
        int samplingMethod = 1;
        bool locked = false;
    };

    CdsSettingsDialog(const Values& values, QWidget* parent = nullptr);

    Values GetValues() const;

    QComboBox* SamplingBox() const { return m_sampling; }
    QCheckBox* LockBox() const { return m_locked; }
    QCheckBox* AutomaticCheckBox() const { return m_automaticCheck; }

private:
    Values m_initial;
    QComboBox* m_sampling;
    QCheckBox* m_automaticCheck;
    QSpinBox* m_keyCodeLength;
    QCheckBox* m_compatibility;
    QSpinBox* m_maxSubjects;
    QSpinBox* m_maxBehaviors;
    QSpinBox* m_maxModifiers;
    QCheckBox* m_canDeleteScored;
    QCheckBox* m_locked;
};
