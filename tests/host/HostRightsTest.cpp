/*
 * Drives a default rights service directly for its limits, hidden flags and config lock, then
 * checks the scoped guards that swap the service behind ZRCRmSService::Instance(). Guards nest,
 * and each puts back what was installed before it, provided they end in reverse order. The last
 * test writes observation settings through a guard and reads them back through the static getter.
 */
#include "services/Keprms.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "testing/ScopedService.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

TEST(HostRights, Defaults)
{
    const ZRCRmSDefaultService rights;
    const std::pair<long, long> limits[] = {
        {Keprms::MaxSubjects, 100000},        {Keprms::MaxBehaviors, 100000}, {Keprms::MaxModifiers, 100000},
        {Keprms::MaxGroupsOfAKind, 10000},    {Keprms::MaxHierarchyDepth, 2}, {Keprms::MaxNameLength, 64},
        {Keprms::MaxDescriptionLength, 1000},
    };
    for (const auto& [id, value] : limits) {
        EXPECT_EQ(rights.GetRestrictionValue(id), value) << id;
    }
    // Ids are plain numbers here. 10003 has a limit, while 99999 answers 0 rather than failing.
    EXPECT_EQ(rights.GetRestrictionValue(10003), 100000);
    EXPECT_EQ(rights.GetRestrictionValue(99999), 0);
    EXPECT_FALSE(rights.IsConfigLocked());
    EXPECT_FALSE(rights.GetIsHidden(Keprms::ModifiersPane));
    EXPECT_FALSE(rights.GetIsHidden(Keprms::InstantaneousSampling));
}

TEST(HostRights, AppSettingsAreAnswered)
{
    ZRCRmSDefaultService rights;
    rights.SetConfigLocked(true);
    rights.SetHidden(6, true);
    EXPECT_TRUE(rights.SetRestrictionValue(Keprms::MaxSubjects, 3));
    // A negative limit is refused and the old one stays, so MaxBehaviors still reads 100000 below
    // while MaxSubjects reads the accepted 3.
    EXPECT_FALSE(rights.SetRestrictionValue(Keprms::MaxBehaviors, -1));
    EXPECT_TRUE(rights.IsConfigLocked());
    EXPECT_TRUE(rights.GetIsHidden(6));
    EXPECT_FALSE(rights.GetIsHidden(32));
    EXPECT_EQ(rights.GetRestrictionValue(Keprms::MaxSubjects), 3);
    EXPECT_EQ(rights.GetRestrictionValue(Keprms::MaxBehaviors), 100000);
    rights.SetHidden(6, false);
    EXPECT_FALSE(rights.GetIsHidden(6));
}

TEST(HostRights, ScopedServicesNestAndRestore)
{
    ZRCRmSService& outside = ZRCRmSService::Instance();
    {
        ScopedRmSService locked;
        locked->SetConfigLocked(true);
        EXPECT_TRUE(ZRCRmSService::Instance().IsConfigLocked());
        {
            ScopedRmSService inner;
            // The inner guard starts from an unlocked service of its own; the outer lock shows
            // again once it ends.
            EXPECT_FALSE(ZRCRmSService::Instance().IsConfigLocked());
        }
        EXPECT_TRUE(ZRCRmSService::Instance().IsConfigLocked());
    }
    EXPECT_EQ(&ZRCRmSService::Instance(), &outside);
}

TEST(HostRights, GuardsEndingOutOfOrderFailTheTest)
{
    ZRCRmSService* outside = &ZRCRmSService::Instance();
    auto first = std::make_unique<ScopedRmSService>();
    auto second = std::make_unique<ScopedRmSService>();
    // first ends while second's service is installed, so it reports a failure, and second then
    // does the same. The macro passes only if that failure occurs.
    EXPECT_NONFATAL_FAILURE(first.reset(), "replaced by another installation");
    EXPECT_NONFATAL_FAILURE(second.reset(), "replaced by another installation");
    // The guards ended out of order, so the service saved at the start is installed by hand for
    // later tests.
    ZRCRmSService::Install(outside);
}

TEST(HostObsSettings, SamplingMethodIsValidated)
{
    ScopedObsSettings obs;
    EXPECT_EQ(ZRCApStObsSettings::GetGeneralObsSettings().GetSamplingMethod(), 1);
    for (int method : {1, 2, 3}) {
        EXPECT_TRUE(obs->SetSamplingMethod(method));
        EXPECT_EQ(ZRCApStObsSettings::GetGeneralObsSettings().GetSamplingMethod(), method);
    }
    // 0 and 4 lie just outside the accepted 1 to 3. The last accepted method was 3, so each
    // refusal must leave 3 standing.
    for (int method : {0, 4, -1}) {
        EXPECT_FALSE(obs->SetSamplingMethod(method));
        EXPECT_EQ(obs->GetSamplingMethod(), 3);
    }
}
