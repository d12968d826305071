#pragma once

#include "ZRCCodingSchemeSettings.h"

#include <QDialog>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;

// The coding-scheme settings: sampling method, automatic check, key-code length, the compatibility check
// with its maxima, whether scored elements may be deleted, the configuration lock, and the rights: limits
// and hidden functions.
class CdsSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        ZRCCodingSchemeSettings settings;
        int samplingMethod = 1;
        bool locked = false;
        // Limits of the rights service by restriction id, and its hidden functions.
        std::map<long, long> limits;
        bool modifiersHidden = false;
        bool instantaneousChoiceHidden = false;
    };

    // The restriction ids the dialog edits, in the order shown.
    static const std::vector<long>& LimitIds();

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
    std::map<long, QSpinBox*> m_limits;
    QCheckBox* m_modifiersHidden;
    QCheckBox* m_instantaneousHidden;
};
