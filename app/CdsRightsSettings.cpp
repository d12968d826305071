/*
 * Moves the lock flag, the hidden functions and the limits between the rights service and the
 * settings store, with a key for each value. Save writes them all, while Load applies only what
 * the store holds in usable form. Both walk the same two id lists, so an id added to a list is
 * saved and loaded alike.
 */
#include "CdsRightsSettings.h"

#include "CdsSettingsDialog.h"
#include "services/Keprms.h"
#include "services/ZRCRmSDefaultService.h"
#include "services/ZRCSettingsStore.h"

#include <QString>
#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr std::array<int, 2> kHideableFunctions = {Keprms::ModifiersPane, Keprms::InstantaneousSampling};

QString LockedKey()
{
    return QStringLiteral("Rights/locked");
}

QString HiddenKey(int function)
{
    return QStringLiteral("Rights/hidden%1").arg(function);
}

QString LimitKey(long id)
{
    return QStringLiteral("Rights/limit%1").arg(id);
}

} // namespace

void CdsRightsSettings::Load(ZRCRmSDefaultService& rights)
{
    const auto store = ZRCSettingsStore::Open();
    if (store->contains(LockedKey())) {
        rights.SetConfigLocked(store->value(LockedKey()).toBool());
    }
    for (const int function : kHideableFunctions) {
        if (store->contains(HiddenKey(function))) {
            rights.SetHidden(function, store->value(HiddenKey(function)).toBool());
        }
    }
    for (const long id : CdsSettingsDialog::LimitIds()) {
        bool ok = false;
        // A missing key needs no check of its own: its conversion sets ok to false, as text such
        // as "12a" does. Of the numbers, 0 and 2147483647 pass, 2147483648 does not.
        const long long value = store->value(LimitKey(id)).toLongLong(&ok);
        if (ok && value >= 0 && value <= std::numeric_limits<std::int32_t>::max()) {
            rights.SetRestrictionValue(id, static_cast<long>(value));
        }
    }
}

void CdsRightsSettings::Save(const ZRCRmSDefaultService& rights)
{
    const auto store = ZRCSettingsStore::Open();
    store->setValue(LockedKey(), rights.IsConfigLocked());
    for (const int function : kHideableFunctions) {
        store->setValue(HiddenKey(function), rights.GetIsHidden(function));
    }
    for (const long id : CdsSettingsDialog::LimitIds()) {
        store->setValue(LimitKey(id), static_cast<long long>(rights.GetRestrictionValue(id)));
    }
}
