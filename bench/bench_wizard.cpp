// The new-element wizard on long lists: names pasted into the names page, then the state, group and review
// pages and Finish; and the hand-off of the records to the service at Finish, through the document.
#include "BenchSupport.h"
#include "document/ZRCCdsDoc.h"
#include "gui/ZRCGuiInteraction.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCRmSDefaultService.h"
#include "wizard/ZRCCdsNewElementPage4.h"
#include "wizard/ZRCCdsNewElementWizardSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

namespace {

// Runs every dialog at once through drive; nothing else is asked.
class DrivenInteraction : public ZRCGuiInteraction
{
public:
    std::function<int(QDialog&)> drive;

    int RunModal(QDialog& dialog) override { return drive(dialog); }
    int Message(const MessageRequest&) override { return Ok; }
    int Task(const TaskRequest&) override { return Cancel; }
    WarningReply Warning(const WarningRequest&) override { return {}; }
    std::optional<QString> GetOpenFileName(const FileOpenRequest&) override { return std::nullopt; }
    std::optional<QString> GetSaveFileName(const FileOpenRequest&) override { return std::nullopt; }
    bool PlaySound(const QString&, QString*) override { return true; }
    bool OpenWithDefaultProgram(const QString&, QString*) override { return true; }
};

// Rights that leave room for n behaviors, silent errors and the driven interaction, for one run.
struct Host
{
    explicit Host(long n)
    {
        rights->SetRestrictionValue(Keprms::MaxBehaviors, 2 * n + 100);
        rights->SetRestrictionValue(Keprms::MaxGroupsOfAKind, n + 100);
        rights->SetRestrictionValue(Keprms::MaxNameLength, 64);
    }

    ScopedInstall<ZRCRmSService, ZRCRmSDefaultService> rights;
    ScopedInstall<ZRCFWEmsService, SilentErrors> errors;
    ScopedInstall<ZRCGuiInteraction, DrivenInteraction> interaction;
};

QString NameList(long n)
{
    QStringList names;
    names.reserve(static_cast<int>(n));
    for (long i = 0; i < n; ++i) {
        names << QStringLiteral("behavior %1").arg(i);
    }
    return names.join(QLatin1Char('\n'));
}

// n names pasted and added, then every page to Finish, with a group every 20 behaviors made on page 4.
void BM_WizardPagesToFinish(benchmark::State& state)
{
    EnsureApplication("bench_wizard");
    const long n = state.range(0);
    Host host(n);
    const QString names = NameList(n);
    for (auto _ : state) {
        ZRCCdsNewElementWizardSheet sheet(ZRCCdsNewElementWizardSheet::Room{2 * n + 100, n + 100, 64, {}});
        sheet.show();
        sheet.PressNext();
        sheet.findChild<QLineEdit*>(QStringLiteral("11829"))->setText(names);
        sheet.findChild<QPushButton*>(QStringLiteral("11830"))->click();
        sheet.PressNext(); // states
        sheet.PressNext(); // groups
        ZRCCdsNewElementPage4& groups = sheet.Page4();
        groups.OnNewGroup();
        groups.RebuildFromTree();
        sheet.PressNext(); // review
        sheet.PressFinish();
        benchmark::DoNotOptimize(sheet.GetOrder().size());
        if (sheet.CountBehaviors() != n) {
            state.SkipWithError("not every name was added");
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_WizardPagesToFinish)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Finish with n behaviors in groups of 20: the document hands them to the service, checks and tells the
// panes.
void BM_WizardFinishHandOff(benchmark::State& state)
{
    EnsureApplication("bench_wizard");
    const long n = state.range(0);
    Host host(n);
    host.interaction->drive = [n](QDialog& dialog) {
        auto& sheet = static_cast<ZRCCdsNewElementWizardSheet&>(dialog);
        std::int32_t group = -1;
        for (long i = 0; i < n; ++i) {
            if (i % 20 == 0) {
                WizardElementRecord record;
                record.m_id = group = sheet.NextId();
                record.m_name = L"group " + std::to_wstring(i / 20);
                record.m_isGroup = true;
                sheet.AddRecord(std::move(record));
            }
            WizardElementRecord record;
            record.m_id = sheet.NextId();
            record.m_name = L"behavior " + std::to_wstring(i);
            record.m_isState = i % 3 != 0;
            record.m_parentId = group;
            record.m_colour = 0x336699;
            sheet.AddRecord(std::move(record));
        }
        return ZCGuiPropertySheet::kFinishResult;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto scheme = std::make_unique<CssCodingScheme>();
        auto doc = std::make_unique<ZRCCdsDoc>(scheme.get(), scheme.get(), nullptr, nullptr);
        state.ResumeTiming();
        doc->NewElementWizard();
        state.PauseTiming();
        if (scheme->GetNrOfElements(Css::Behavior, false) < n) {
            state.SkipWithError("not every record was created");
        }
        doc.reset();
        scheme.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_WizardFinishHandOff)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
