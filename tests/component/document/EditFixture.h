#pragma once

#include "DocFixture.h"
#include "WriteSpy.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"

#include <algorithm>
#include <cctype>
#include <string>

// DocFixture with the document writing through a WriteSpy, so that the log shows the writes among the
// checks, hints and aspects, and a small scheme made directly in the service (nothing logged):
//   subjects: S, the first subject of the continuous-sampling group
//   behaviors: group G "Locomotion" with the state event B "Walk"
//   modifiers: nominal predefined group M "Place" with the values V "North" and V2 "South",
//              numeric predefined group N "Distance" with the value NV "5"
class EditFixture : public DocFixture
{
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_hints.reset();
        m_doc.reset();
        m_doc = std::make_unique<TestableDoc>(&m_read, &m_write, nullptr, nullptr);
        m_hints = std::make_unique<HintRecorder>(m_doc.get());

        S = m_scheme.GetChildIds(m_scheme.GetSubjectGroupId(Css::ContinuousSampling)).front();
        G = Make(m_scheme.AddNewGroup(Css::Behavior), L"Locomotion");
        // A new group is allowed for every subject; the link tests start from none.
        m_scheme.RemoveRestriction(S, G);
        B = Make(m_scheme.AddNewElement(Css::Behavior, G), L"Walk");
        M = Make(m_scheme.AddNewGroup(Css::Modifier), L"Place");
        V = Make(m_scheme.AddNewElement(Css::Modifier, M), L"North");
        V2 = Make(m_scheme.AddNewElement(Css::Modifier, M), L"South");
        N = Make(m_scheme.AddNewGroup(Css::Modifier), L"Distance");
        m_scheme.SetAttribNumeric(N, true);
        NV = Make(m_scheme.AddNewElement(Css::Modifier, N), L"5");
        DocLog().clear();
    }

    long Make(long id, const wchar_t* name)
    {
        EXPECT_NE(id, -1);
        m_scheme.SetElementName(id, name);
        return id;
    }
    long Id(const std::string& key) const
    {
        static const std::map<std::string, long EditFixture::*> members{
            {"S", &EditFixture::S}, {"G", &EditFixture::G},   {"B", &EditFixture::B},  {"M", &EditFixture::M},
            {"V", &EditFixture::V}, {"V2", &EditFixture::V2}, {"N", &EditFixture::N}, {"NV", &EditFixture::NV}};
        const auto found = members.find(key);
        return found == members.end() ? 987654 : this->*(found->second);
    }
    // The log with "check:<id>" of the given element written as "check:el".
    static EventLog Normalised(long id)
    {
        EventLog events = DocLog();
        for (std::string& event : events) {
            if (event == "check:" + std::to_string(id)) {
                event = "check:el";
            }
        }
        return events;
    }
    static EventLog WithoutChecks(EventLog events)
    {
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [](const std::string& event) { return event.rfind("check:", 0) == 0; }),
                     events.end());
        return events;
    }

    WriteSpy m_write{m_scheme};
    long S = -1;
    long G = -1;
    long B = -1;
    long M = -1;
    long V = -1;
    long V2 = -1;
    long N = -1;
    long NV = -1;
};

// Test names from a row's description.
inline std::string TestName(std::string text)
{
    for (char& c : text) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return text;
}
