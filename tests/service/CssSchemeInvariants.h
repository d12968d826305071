#pragma once

#include "ZRICssMessageSink.h"

#include <string>
#include <utility>
#include <vector>

class CssCodingScheme;

// Recounts everything a scheme answers from its indexes by walking the elements, and lists every
// disagreement and every broken tree rule; empty when the scheme is sound.
std::vector<std::string> CssSchemeProblems(const CssCodingScheme& scheme);

// The start code a proposal should give, found by trying every candidate against the codes of the scopes'
// members (no indexes involved).
std::wstring CssBruteForceStartCode(const CssCodingScheme& scheme, long id);
// The same for a stop code; false when none is free.
bool CssBruteForceStopCode(const CssCodingScheme& scheme, long id, std::wstring& code);

// Keeps what the service reported.
struct CssRecordingSink : ZRICssMessageSink
{
    std::vector<std::pair<unsigned, std::vector<std::wstring>>> reports;
    void Report(unsigned errorId, const std::vector<std::wstring>& arguments) override
    {
        reports.emplace_back(errorId, arguments);
    }
};
