#pragma once

#include "ZRICssMessageSink.h"

// Passes the service's reports to the host's error reporting and shows them.
class CdsMessageSink : public ZRICssMessageSink
{
public:
    void Report(unsigned errorId, const std::vector<std::wstring>& arguments) override;
};
