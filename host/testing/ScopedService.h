#pragma once

#include "ZRCRecordingErrorService.h"
#include "ZRCTxtsOverlay.h"
#include "services/Txts.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "services/ZRCApStTimeDisplaySettings.h"
#include "services/ZRCApStTimeSettings.h"
#include "services/ZRCGenColorGenerator.h"
#include "services/ZRCGenDefaultColorGenerator.h"
#include "services/ZRCRmSDefaultService.h"
#include "services/ZRCRmSService.h"

#include <gtest/gtest.h>
#include <utility>

// Installs a fresh Impl into the process-wide service Facade for the guard's lifetime and puts back what
// was installed before. Guards must end in the reverse order of their start (as scopes do); a guard that
// finds another implementation installed when it ends fails the test.
//
//     ScopedRmSService rights;
//     rights->SetConfigLocked(true);   // ZRCRmSService::Instance() answers from rights until the scope ends
template <class Facade, class Impl> class ScopedService
{
public:
    template <class... Args>
    explicit ScopedService(Args&&... args)
        : m_impl(std::forward<Args>(args)...), m_previous(Facade::Install(&m_impl))
    {
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
    ~ScopedService()
    {
        const auto* current = Facade::Install(m_previous);
        if (current != &m_impl) {
            ADD_FAILURE() << "A scoped service was replaced by another installation that outlived it";
        }
    }

    Impl& operator*() { return m_impl; }
    Impl* operator->() { return &m_impl; }
    Impl& Get() { return m_impl; }

private:
    Impl m_impl;
    decltype(Facade::Install(nullptr)) m_previous;
};

using ScopedRmSService = ScopedService<ZRCRmSService, ZRCRmSDefaultService>;
using ScopedErrorService = ScopedService<ZRCFWEmsService, ZRCRecordingErrorService>;
using ScopedTexts = ScopedService<Txts, ZRCTxtsOverlay>;
using ScopedObsSettings = ScopedService<ZRCApStObsSettings, ZRCApStGeneralObsSettings>;
using ScopedTimeSettings = ScopedService<ZRCApStTimeSettings, ZRCApStTimeDisplaySettings>;
using ScopedColorGenerator = ScopedService<ZRCGenColorGenerator, ZRCGenDefaultColorGenerator>;
