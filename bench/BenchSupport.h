#pragma once
// What the component benchmarks share: one offscreen GUI application per run, an error service that
// shows nothing, and services installed for a scope.
#include "services/ZRCFWEmsService.h"

#include <QApplication>
#include <string>
#include <utility>

// One GUI application for the whole run (the views are widgets), on the offscreen platform, named after the
// program. It is never destroyed: at exit it would go after the host's singletons that its widgets refer to.
inline void EnsureApplication(const char* programName)
{
    static int argc = 1;
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    static QApplication* application = nullptr;
    if (!application) {
        name = programName;
        argv[0] = name.data();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QApplication(argc, argv);
    }
}

// Takes reports without showing anything: a benchmark must not wait for a message box.
class SilentErrors : public ZRCFWEmsService
{
public:
    bool Report(const ZRCFWEmsReport&) override { return false; }
    void Display(int, int) override {}
};

// Installs its own Impl into the process-wide service Facade for its lifetime and puts back what was
// installed before. Guards end in the reverse order of their start, as members and scopes do.
template <class Facade, class Impl> class ScopedInstall
{
public:
    template <class... Args>
    explicit ScopedInstall(Args&&... args)
        : m_impl(std::forward<Args>(args)...), m_previous(Facade::Install(&m_impl))
    {
    }
    ~ScopedInstall() { Facade::Install(m_previous); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

    Impl& operator*() { return m_impl; }
    Impl* operator->() { return &m_impl; }

private:
    Impl m_impl;
    decltype(Facade::Install(nullptr)) m_previous;
};
