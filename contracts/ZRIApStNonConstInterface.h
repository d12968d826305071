#pragma once

// Defined by the host (host/services): the application settings, among them the stored answers of the
// switchable warnings. Only used through a pointer here, so this interface stays free of the host.
class ZRCApStSettings;

// Write access to the application storage. Handed to the coding-scheme document at construction; the host
// owns it and keeps it alive as long as the document.
class ZRIApStNonConstInterface
{
public:
    virtual ~ZRIApStNonConstInterface() = default;

    // The application settings object; never null. Owned by the implementation.
    virtual ZRCApStSettings* GetSettings() = 0;
};
