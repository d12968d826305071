/*
 * Keeps the answer of each warning as one value under a common group, keyed by the warning's
 * number. The presence of the value means "answered", so resetting a warning removes it.
 */
#include "ZRCApStSettings.h"

#include "ZRCSettingsStore.h"

namespace {

const QString kGroup = QStringLiteral("SwitchableWarnings");

QString Key(int warning)
{
    return kGroup + u'/' + QString::number(warning);
}

} // namespace

std::optional<bool> ZRCApStSettings::GetWarning(int warning) const
{
    const auto settings = ZRCSettingsStore::Open();
    const QVariant value = settings->value(Key(warning));
    // Tells a warning without an answer from one whose stored answer is false.
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toBool();
}

void ZRCApStSettings::SetWarning(int warning, bool answer)
{
    ZRCSettingsStore::Open()->setValue(Key(warning), answer);
}

void ZRCApStSettings::ResetWarning(int warning)
{
    ZRCSettingsStore::Open()->remove(Key(warning));
}

void ZRCApStSettings::ResetAllWarnings()
{
    // Removing a group's name removes the keys below it as well.
    ZRCSettingsStore::Open()->remove(kGroup);
}
