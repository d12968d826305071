// ZRCCdsDoc: the undo history of the scheme. The service records every change; the document groups them
// into one step per operation, carries out Undo and Redo and shows their result in every window.
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsWaitCursor.h"
#include "ZRICdsPropertiesPanel.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "ZRICssUndoInterface.h"
#include "framework/ZRCGuiDocViewManager.h"

#include <QTimer>

namespace {

// Up to this many elements changed in their fields only, the views refresh their columns; beyond it, or when
// the tree changed, they rebuild.
constexpr std::size_t kFewElements = 50;

// "10 000": thousands set apart by a space.
QString Grouped(std::size_t count)
{
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QLatin1Char(' '));
    }
    return digits;
}

} // namespace

ZRICssUndoInterface* ZRCCdsDoc::UndoInterface() const
{
    return m_writeInterface->GetUndoInterface();
}

void ZRCCdsDoc::BeginUndoStep(const QString& name)
{
    if (ZRICssUndoInterface* undo = UndoInterface()) {
        undo->BeginUndoStep(name.toStdWString());
    }
}

void ZRCCdsDoc::BeginUndoStep(const std::function<QString()>& name)
{
    if (ZRICssUndoInterface* undo = UndoInterface()) {
        undo->BeginUndoStep(undo->IsUndoStepOpen() ? std::wstring() : name().toStdWString());
    }
}

void ZRCCdsDoc::EndUndoStep()
{
    if (ZRICssUndoInterface* undo = UndoInterface()) {
        undo->EndUndoStep();
    }
}

void ZRCCdsDoc::AbandonUndoStep()
{
    if (ZRICssUndoInterface* undo = UndoInterface()) {
        undo->AbandonUndoStep();
        SendHint(HintReloadAll);
        CheckAllElem();
    }
}

bool ZRCCdsDoc::CanUndo() const
{
    const ZRICssUndoInterface* undo = UndoInterface();
    return undo && !IsEditingLocked() && undo->CanUndo();
}

bool ZRCCdsDoc::CanRedo() const
{
    const ZRICssUndoInterface* undo = UndoInterface();
    return undo && !IsEditingLocked() && undo->CanRedo();
}

QString ZRCCdsDoc::GetUndoText() const
{
    const ZRICssUndoInterface* undo = UndoInterface();
    const QString name = undo ? QString::fromStdWString(undo->GetUndoName()) : QString();
    return name.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + name;
}

QString ZRCCdsDoc::GetRedoText() const
{
    const ZRICssUndoInterface* undo = UndoInterface();
    const QString name = undo ? QString::fromStdWString(undo->GetRedoName()) : QString();
    return name.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + name;
}

bool ZRCCdsDoc::Undo()
{
    return Replay(true);
}

bool ZRCCdsDoc::Redo()
{
    return Replay(false);
}

bool ZRCCdsDoc::Replay(bool undo)
{
    if (!(undo ? CanUndo() : CanRedo())) {
        return false;
    }
    CssUndoOutcome outcome;
    const int methodBefore = m_readInterface->GetSamplingMethod();
    {
        const ZRCCdsWaitCursor waitCursor;
        ZRICssUndoInterface* history = UndoInterface();
        if (!(undo ? history->Undo(outcome) : history->Redo(outcome))) {
            return false;
        }
    }
    ShowUndoOutcome(outcome, methodBefore);
    return true;
}

void ZRCCdsDoc::ShowUndoOutcome(const CssUndoOutcome& outcome, int methodBefore)
{
    // The element the properties show now: the panes' refreshes below may select rows of their own.
    ZRICdsPropertiesPanel* panel = PropertiesPanel();
    const long shown = panel ? panel->GetCurrentElement() : -1;
    if (outcome.settings) {
        SendHint(HintSettingsChanged);
        // The observation follows the scheme's sampling method; the panes' footer and help follow it, and
        // are built anew once the command that undid it has returned.
        FollowSamplingMethod();
        if (methodBefore != m_readInterface->GetSamplingMethod()) {
            if (CdsFrame()) {
                ZRCGuiDocViewManager::Instance().CloseFrames(this);
                QTimer::singleShot(0, this, [this] { OnOpenCds(); });
            }
        }
    }
    if (outcome.structure || outcome.elements.size() > kFewElements) {
        SendHint(HintReloadAll);
    } else if (!outcome.elements.empty()) {
        // Each hint refreshes the columns it names, for the elements the step touched.
        for (const Hint hint :
             {HintElementNameChanged, HintStartCodeChanged, HintStopCodeChanged, HintDescriptionChanged,
              HintFillChanged, HintSoundFileChanged, HintAlwaysAddCommentChanged, HintBehaviorStateChanged,
              HintActiveStateChanged, HintMutExclusiveBehTreeChanged, HintAttribRequiredChanged,
              HintAttribMutExclusiveChanged}) {
            SendHint(hint, outcome.elements);
        }
    }
    SendAspect(kAspectChanged);
    // The properties form shows the element it showed, as it is now, or nothing when it is gone.
    if (ZRICdsPropertiesPanel* shownIn = PropertiesPanel(); shownIn && shownIn == panel) {
        shownIn->ShowElement(m_readInterface->GetElement(shown) ? shown : -1);
    }
    CheckAllElem();
}

QString ZRCCdsDoc::QuotedName(long id) const
{
    return QLatin1Char('\'') + QString::fromStdWString(m_readInterface->GetElementDisplayName(id, false)) +
           QLatin1Char('\'');
}

QString ZRCCdsDoc::CountOfElements(std::size_t count)
{
    return Grouped(count) + (count == 1 ? QStringLiteral(" element") : QStringLiteral(" elements"));
}

QString ZRCCdsDoc::NamesOf(const std::vector<long>& ids) const
{
    return ids.size() == 1 ? QuotedName(ids.front()) : CountOfElements(ids.size());
}
