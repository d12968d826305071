#pragma once

#include "ZRCApStSettings.h"
#include "ZRIApStNonConstInterface.h"

// The application storage handed to a coding-scheme document: owns the application settings object.
class ZRCApStStorage : public ZRIApStNonConstInterface
{
public:
    ZRCApStSettings* GetSettings() override { return &m_settings; }

private:
    ZRCApStSettings m_settings;
};
