/*
 * Compares the file on disk with the state stored at its last read or write and turns a difference
 * into a question. Remember has to follow each load and save, because both questions measure
 * against that state. BeforeSave only reports the answer and leaves the writing to its caller,
 * while OfferReload also notes which version was turned down.
 */
#include "CdsFileWatch.h"

#include "gui/ZRCGuiInteraction.h"

#include <QApplication>
#include <QFileInfo>

namespace {

constexpr int kTaskOverwrite = 20;
constexpr int kTaskSaveAs = 21;
constexpr int kTaskReload = 30;
constexpr int kTaskKeep = 31;

QString Name(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void CdsFileWatch::Remember(const CdsFileState& state)
{
    m_state = state;
    // The version turned down earlier belongs to the former state and is dropped with it.
    m_kept = {};
}

CdsFileWatch::SaveChoice CdsFileWatch::BeforeSave(const QString& path, QWidget* parent) const
{
    if (m_state.Compare(path) != CdsFileState::Change::Changed) {
        return SaveChoice::Save;
    }
    ZRCGuiInteraction::TaskRequest request;
    request.title = QApplication::applicationName();
    request.instruction =
        QApplication::translate("CdsFileWatch", "\"%1\" was changed by another program since it was opened "
                                                "or last saved here.")
            .arg(Name(path));
    request.content =
        QApplication::translate("CdsFileWatch", "Overwriting replaces the other program's version with this "
                                                "scheme. Save As keeps both.");
    request.buttons = {{kTaskOverwrite, QApplication::translate("CdsFileWatch", "Overwrite")},
                       {kTaskSaveAs, QApplication::translate("CdsFileWatch", "Save As...")}};
    request.defaultButton = kTaskSaveAs;
    request.parent = parent;
    switch (ZRCGuiInteraction::Instance().Task(request)) {
    case kTaskOverwrite:
        return SaveChoice::Save;
    case kTaskSaveAs:
        return SaveChoice::SaveAs;
    // Closing the question without choosing a button counts as Cancel, so the caller writes
    // nothing.
    default:
        return SaveChoice::Cancel;
    }
}

bool CdsFileWatch::OfferReload(const QString& path, QWidget* parent)
{
    // m_kept starts out unknown, hence the IsKnown test before comparing. If version B replaced A
    // and was kept, B is passed over, but a later C matches neither state and is offered.
    if (m_asking || m_state.Compare(path) != CdsFileState::Change::Changed ||
        (m_kept.IsKnown() && m_kept.Compare(path) == CdsFileState::Change::Same)) {
        return false;
    }
    m_asking = true;
    ZRCGuiInteraction::TaskRequest request;
    request.title = QApplication::applicationName();
    request.instruction =
        QApplication::translate("CdsFileWatch", "\"%1\" was changed by another program.").arg(Name(path));
    request.content = QApplication::translate(
        "CdsFileWatch", "The scheme has no unsaved changes here. Reload the file to see "
                        "the other program's version?");
    request.buttons = {{kTaskReload, QApplication::translate("CdsFileWatch", "Reload")},
                       {kTaskKeep, QApplication::translate("CdsFileWatch", "Keep This Version")}};
    request.defaultButton = kTaskReload;
    request.parent = parent;
    const bool reload = ZRCGuiInteraction::Instance().Task(request) == kTaskReload;
    m_asking = false;
    if (!reload) {
        // m_state is left as it was, so BeforeSave still asks before this version is overwritten.
        m_kept = CdsFileState::Read(path);
    }
    return reload;
}
