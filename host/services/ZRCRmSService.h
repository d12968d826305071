#pragma once

// The rights service: whether the configuration is locked, which functions are hidden and the limits of
// the coding scheme. Callers use the installed implementation through Instance(); the application sets up
// the default one (ZRCRmSDefaultService), tests install their own for their duration.
class ZRCRmSService
{
public:
    virtual ~ZRCRmSService() = default;

    // While true nothing in the coding scheme may be edited.
    virtual bool IsConfigLocked() const = 0;
    // functionality: a Keprms::ERestrictedFunctionality.
    virtual bool GetIsHidden(int functionality) const = 0;
    // id: a Keprms::ERestrictionValue. An id the service does not know gives 0 (nothing allowed).
    virtual long GetRestrictionValue(long id) const = 0;

    // The installed implementation (the built-in ZRCRmSDefaultService until something else is installed).
    static ZRCRmSService& Instance();
    // Installs service (not owned; it must outlive its installation), or the built-in default for nullptr.
    // Returns what was installed before, never null, so that it can be put back.
    static ZRCRmSService* Install(ZRCRmSService* service);
};
