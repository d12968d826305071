#pragma once

class ZRCRmSDefaultService;

// The rights of this installation as the settings dialog sets them (the configuration lock, the limits and
// the hidden functions), kept in the user's settings so that they hold from one start to the next.
class CdsRightsSettings
{
public:
    // Applies the stored values to rights; what was never stored keeps the service's default. Stored values
    // the service refuses (a negative limit, say from a hand-edited file) are left out.
    static void Load(ZRCRmSDefaultService& rights);
    static void Save(const ZRCRmSDefaultService& rights);
};
