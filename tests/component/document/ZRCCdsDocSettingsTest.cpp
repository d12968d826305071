// The coding-scheme settings as the settings dialog writes them through the document: the scheme keeps the
// settings and the sampling method, and the host's observation settings follow the scheme's method.
#include "DocFixture.h"
#include "services/ZRCApStGeneralObsSettings.h"

#include <algorithm>

namespace {

struct SettingsCase
{
    // Becomes the suffix of the test name, so gtest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    int schemeMethod;      // before
    int observationMethod; // before; may be out of step with the scheme
    int requested;
    bool active;
    // One value serves both sides: after the call the scheme and the observation settings must
    // agree, whatever they held before.
    int expectedMethod; // of the scheme and of the observation settings afterwards
};

class DocSettingsTest : public DocFixture, public ::testing::WithParamInterface<SettingsCase>
{
};

class DocSamplingStart : public DocFixture
{
};

bool Logged(const std::string& event)
{
    return std::find(DocLog().begin(), DocLog().end(), event) != DocLog().end();
}

} // namespace

TEST_P(DocSettingsTest, WritesTheSchemeAndTheObservationSettingsFollowIt)
{
    const SettingsCase& test = GetParam();
    m_scheme.SetSamplingMethod(test.schemeMethod);
    ASSERT_TRUE(m_observation->SetSamplingMethod(test.observationMethod));
    OpenFrame();
    // The cast gives both branches of the conditional one pointer type.
    Manager().SetActiveComponent(test.active ? static_cast<ZRCGuiComponentDoc*>(m_doc.get()) : &m_other);
    ZRCCodingSchemeSettings settings = m_scheme.GetSettings();
    settings.SetKeyCodeLength(3);
    settings.SetAutomaticCheck(false);
    // Drops what opening the frame and activating may have logged, so a "hint:200" found below
    // comes from the call under test.
    DocLog().clear();

    // The observation settings take the method the scheme ends up with, not the requested number.
    // With scheme 3, observation 1 and request 7, the scheme keeps 3 and the observation goes from
    // 1 to 3.
    m_doc->SetCodingSchemeSettings(settings, test.requested);

    EXPECT_EQ(m_scheme.GetSamplingMethod(), test.expectedMethod);
    EXPECT_EQ(m_observation->GetSamplingMethod(), test.expectedMethod);
    // Expected in the rows with methods 9, 0 and 7 too: a method that is not taken over does not
    // hold back the other settings.
    EXPECT_EQ(m_scheme.GetSettings().GetKeyCodeLength(), 3);
    EXPECT_FALSE(m_scheme.GetSettings().GetAutomaticCheck());
    // The views hear of it while the document is the active component.
    EXPECT_EQ(Logged("hint:200"), test.active);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsTable, DocSettingsTest,
    ::testing::Values(SettingsCase{"InstantaneousWhileActive", 1, 1, 2, true, 2},
                      SettingsCase{"BothWhileActive", 2, 2, 3, true, 3},
                      SettingsCase{"WhileAnotherIsActive", 1, 1, 2, false, 2},
                      SettingsCase{"UnknownMethodChangesNeither", 2, 2, 9, true, 2},
                      SettingsCase{"ZeroChangesNeither", 3, 3, 0, true, 3},
                      SettingsCase{"ObservationOutOfStepFollowsTheScheme", 1, 2, 1, true, 1},
                      SettingsCase{"UnknownMethodStillBringsTheObservationInStep", 3, 1, 7, true, 3}),
    [](const ::testing::TestParamInfo<SettingsCase>& param) { return std::string(param.param.name); });

TEST_F(DocSamplingStart, StartingTheComponentBringsTheObservationSettingsInStepWithTheScheme)
{
    // Both sides are set directly and left apart, 2 against 1, so that only the start can bring
    // them together.
    m_scheme.SetSamplingMethod(2);
    ASSERT_TRUE(m_observation->SetSamplingMethod(1));
    m_doc->OnStartComponent();
    EXPECT_EQ(m_observation->GetSamplingMethod(), 2);
}

TEST_F(DocSamplingStart, ASettingsChangeIsOneUndoStepAndTheObservationSettingsFollowItsUndoAndRedo)
{
    ASSERT_TRUE(m_observation->SetSamplingMethod(1));
    ZRCCodingSchemeSettings settings = m_scheme.GetSettings();
    const int keyCodeLength = settings.GetKeyCodeLength();
    // Picks a length that differs from the current one (3 becomes 2, anything else becomes 3);
    // otherwise the checks after undo and redo could not tell the two states apart.
    settings.SetKeyCodeLength(keyCodeLength == 3 ? 2 : 3);
    m_doc->SetCodingSchemeSettings(settings, 2);
    ASSERT_EQ(m_observation->GetSamplingMethod(), 2);

    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(m_scheme.GetSamplingMethod(), 1);
    EXPECT_EQ(m_scheme.GetSettings().GetKeyCodeLength(), keyCodeLength);
    EXPECT_EQ(m_observation->GetSamplingMethod(), 1);
    EXPECT_FALSE(m_doc->CanUndo()) << "the settings and the method are one step";

    ASSERT_TRUE(m_doc->Redo());
    EXPECT_EQ(m_scheme.GetSamplingMethod(), 2);
    EXPECT_EQ(m_scheme.GetSettings().GetKeyCodeLength(), settings.GetKeyCodeLength());
    EXPECT_EQ(m_observation->GetSamplingMethod(), 2);
}
