/*
 * Builds the small scheme that the service tests start from and gives them the examples folder and
 * a temporary folder. The constructor of the scheme keeps the ids of the elements in members, so
 * tests can address them without searching. A temporary folder lasts as long as its CssTempFolder
 * object.
 */
#include "CssTestSchemes.h"

#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"

#include <unistd.h>

CssSmallScheme::CssSmallScheme()
{
    CssCodingScheme& s = *scheme;
    continuous = s.GetSubjectGroupId(Css::ContinuousSampling);
    instantaneous = s.GetSubjectGroupId(Css::InstantaneousSampling);
    s1 = s.GetChildIds(continuous).at(0);
    // A new scheme shows continuous sampling only; the fixture has a subject of each sampling group.
    s2 = s.AddNewElement(Css::Subject, instantaneous);
    s.SetElementName(s2, L"Subject 2");
    sg = s.AddNewGroup(Css::Subject);
    s.SetElementName(sg, L"Family");
    s3 = s.AddNewElement(Css::Subject, sg);
    s.SetElementName(s3, L"Mother");

    g1 = s.AddNewGroup(Css::Behavior);
    s.SetElementName(g1, L"Play");
    b1 = s.AddNewElement(Css::Behavior, g1);
    s.SetElementName(b1, L"Blocks");
    b2 = s.AddNewElement(Css::Behavior, g1);
    s.SetElementName(b2, L"Ball");
    g2 = s.AddNewGroup(Css::Behavior);
    s.SetElementName(g2, L"Talk");
    b3 = s.AddNewElement(Css::Behavior, g2);
    s.SetElementName(b3, L"Praise");

    m = s.AddNewGroup(Css::Modifier);
    s.SetElementName(m, L"Colour");
    v1 = s.AddNewElement(Css::Modifier, m);
    s.SetElementName(v1, L"red");
    v2 = s.AddNewElement(Css::Modifier, m);
    s.SetElementName(v2, L"blue");
    n = s.AddNewGroup(Css::Modifier);
    s.SetElementName(n, L"Count");
    // Set before the values are added, so that n1 and n2 are created as numeric values.
    s.SetAttribNumeric(n, true);
    n1 = s.AddNewElement(Css::Modifier, n);
    n2 = s.AddNewElement(Css::Modifier, n);
    r = s.AddNewGroup(Css::Modifier);
    s.SetElementName(r, L"Distance");
    s.SetAttribNumeric(r, true);
    // Without predefined values the group takes no children, which the tests use for refused
    // additions and moves.
    s.SetAttribPredefined(r, false);

    // New behavior groups are allowed for every subject; the fixture's subjects each have one group.
    for (long group : {g1, g2}) {
        // All pairs are cleared and two are put back below, which leaves s3 without any
        // restriction.
        for (long subject : {s1, s2, s3}) {
            s.RemoveRestriction(subject, group);
        }
    }
    s.AddNewConnection(g1, m);
    s.AddNewConnection(b3, v1);
    s.AddNewRestriction(s1, g1);
    s.AddNewRestriction(s2, g2);
    // Has to stay the last step, so that the flag shows only what a test itself changes.
    s.SetModified(false);
}

std::filesystem::path CssExamplesFolder()
{
    return std::filesystem::path(CDS_SOURCE_DIR) / "examples";
}

CssTempFolder::CssTempFolder()
{
    // mkdtemp needs the six X at the end and writes the final name into this buffer, so the string
    // must be modifiable. If it fails, m_path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "cds-service-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        m_path = pattern;
    }
}

CssTempFolder::~CssTempFolder()
{
    // With an error code, remove_all reports file system errors here instead of throwing them out
    // of the destructor.
    std::error_code ec;
    if (!m_path.empty()) {
        std::filesystem::remove_all(m_path, ec);
    }
}
