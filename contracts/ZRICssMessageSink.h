#pragma once

#include <string>
#include <vector>

// Where the service reports refusals that the user should see (a move it will not make, wizard elements it
// could not create, clipboard records it will not paste). The host installs a sink that queues the report for
// its error display.
class ZRICssMessageSink
{
public:
    // Error ids of the service's own reports.
    static constexpr unsigned kMoveRefused = 0xC55E0001u;          // one argument: the reason
    static constexpr unsigned kWizardElementRefused = 0xC55E0002u; // one argument: the element name
    static constexpr unsigned kPasteRefused = 0xC55E0003u;         // one argument: the reason

    virtual ~ZRICssMessageSink() = default;
    virtual void Report(unsigned errorId, const std::vector<std::wstring>& arguments) = 0;
};
