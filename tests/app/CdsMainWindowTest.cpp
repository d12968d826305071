/*
 * Drives the main window the way a user would: opening, saving and refusing files, dropping files
 * on it, changing settings and rights, undoing edits and starting new schemes. The fixture
 * supplies the window, a directory for written files, the rights service and m_ui, in which each
 * expected question is scripted before the action that raises it. Whole schemes are compared
 * through their serialised text, and menu actions are checked after UpdateCommands has brought
 * them in line with the document. One test leaves the window out and loads stored rights straight
 * into a service.
 */
#include "CdsMainWindow.h"
#include "CdsWindowFixture.h"

#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsWarningIds.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "properties/ZRCCdsPropertiesView.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "services/ZRCApStSettings.h"
#include "shell/ZRCCdsCdsSplitView.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "CdsRecentFiles.h"
#include "CdsRightsSettings.h"
#include "services/ZRCRmSDefaultService.h"
#include "services/ZRCSettingsStore.h"
#include "services/Keprms.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <QCheckBox>
#include <functional>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QEvent>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The macro has to be a string literal, since it is joined to the path at compile time. Tests rely
// on details of this example, such as the names "Parallel play" and "Toy", the element with id 8
// and a key code length of 3.
const QString kExample = QStringLiteral(CDS_SOURCE_DIR "/examples/parent-child-play.cds.json");

std::string SchemeText(const CdsMainWindow& window)
{
    // Two equal texts mean that everything the file format stores is equal; state outside the
    // format, such as the undo history, is not covered. A document must be open, and its interface
    // must be a CssCodingScheme.
    return CssSchemeFile::ToString(*dynamic_cast<const CssCodingScheme*>(window.GetDocument()->GetCSInterface()));
}

} // namespace

class AppMainWindowTest : public CdsWindowFixture<>
{
};

TEST_F(AppMainWindowTest, OpensTheExampleInAFrameWithItsPanes)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    ZRCCdsDoc* document = Window().GetDocument();
    ASSERT_NE(document, nullptr);
    // The view manager finds a view by its document and its type, so this also shows that the
    // split view was registered for the opened document.
    auto* area = ZRCGuiDocViewManager::Instance().GetView<ZRCCdsCdsSplitView>(document);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->IsPaneHidden(Css::Behavior));
    EXPECT_EQ(Window().GetMdiArea()->subWindowList().size(), 1);
    // The frame fills the area without a system menu or its buttons.
    const Qt::WindowFlags flags = Window().GetMdiArea()->subWindowList().front()->windowFlags();
    for (const Qt::WindowType button :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags.testFlag(button)) << button;
    }
    EXPECT_FALSE(Window().IsModified());
    EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("parent-child-play")));
    // The host's sampling method follows the scheme.
    const auto* scheme = dynamic_cast<const CssCodingScheme*>(document->GetCSInterface());
    EXPECT_EQ(ZRCApStObsSettings::GetGeneralObsSettings().GetSamplingMethod(), scheme->GetSamplingMethod());
}

TEST_F(AppMainWindowTest, RefusesAMalformedFileWithItsReasonAndKeepsTheOpenScheme)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    ZRCCdsDoc* before = Window().GetDocument();
    // Taken before the first refusal and compared after each one, so a load that changed part of
    // the open scheme before failing would be noticed.
    const std::string text = SchemeText(Window());

    struct Case
    {
        const char* content;
        const char* reason; // part of the message the user sees
    };
    // The first text breaks off after a comma, so parsing fails and the message names a line. The
    // second is valid JSON, so it gets past the parser and is refused for its format name.
    const Case cases[] = {
        {"{ \"format\": \"cds-coding-scheme\", ", "line"},
        {"{ \"format\": \"something-else\", \"version\": 1 }", "format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const QString path = m_dir.filePath(QStringLiteral("bad.cds.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing flushes the buffered text to disk; without it OpenFile could read an empty or
        // partial file.
        file.close();
        m_ui.ExpectMessage(QString::fromLatin1(c.reason));
        EXPECT_FALSE(Window().OpenFile(path));
        EXPECT_TRUE(m_ui.Done());
        EXPECT_EQ(Window().GetDocument(), before);
        EXPECT_EQ(Window().GetFilePath(), QFileInfo(kExample).absoluteFilePath());
        EXPECT_EQ(SchemeText(Window()), text);
    }
}

// A file written elsewhere may hold names with tabs and line breaks, or longer than the rights allow: every
// element is loaded, the names are fitted, the user is told which, and the scheme waits to be saved.
TEST_F(AppMainWindowTest, AFileWithUnfitNamesOpensWholeAndSaysWhatWasCorrected)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    std::string text = SchemeText(Window());
    // Counted before the text is altered, so the comparison after loading shows that no element
    // was dropped because of its name.
    const std::size_t elements =
        dynamic_cast<const CssCodingScheme*>(Window().GetDocument()->GetCSInterface())->GetElementMap().size();
    const std::string from = "\"Parallel play\"";
    ASSERT_NE(text.find(from), std::string::npos);
    // The doubled backslashes put JSON escapes into the file, and only parsing turns them into a
    // real tab and line break. The fitted name is expected to be "Parallel play": the tab becomes
    // a space and the break at the end goes.
    text.replace(text.find(from), from.size(), "\"Parallel\\tplay\\r\\n\"");
    const std::string toy = "\"Toy\"";
    ASSERT_NE(text.find(toy), std::string::npos);
    // 300 characters exceed the name limit in force here, and the lookup below expects the first
    // 64 of them to remain.
    text.replace(text.find(toy), toy.size(), "\"" + std::string(300, 'T') + "\"");
    const QString path = m_dir.filePath(QStringLiteral("foreign.cds.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.c_str());
    file.close();

    // The two are the renamed behavior and the overlong modifier, told in a single message.
    m_ui.ExpectMessage(QStringLiteral("2 element(s)"));
    ASSERT_TRUE(Window().OpenFile(path));
    EXPECT_TRUE(m_ui.Done());
    const auto* scheme = dynamic_cast<const CssCodingScheme*>(Window().GetDocument()->GetCSInterface());
    EXPECT_EQ(scheme->GetElementMap().size(), elements);
    EXPECT_NE(scheme->FindElementByKindAndName(Css::Behavior, L"Parallel play"), nullptr);
    EXPECT_NE(scheme->FindElementByKindAndName(Css::Modifier, std::wstring(64, L'T')), nullptr);
    EXPECT_TRUE(Window().IsModified());
}

TEST_F(AppMainWindowTest, SavesAndReopensTheSameScheme)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    const QString path = m_dir.filePath(QStringLiteral("copy.cds.json"));
    ASSERT_TRUE(Window().SaveAs(path));
    EXPECT_EQ(Window().GetFilePath(), QFileInfo(path).absoluteFilePath());
    // Taken after saving, so the comparison is between the scheme as saving left it and the scheme
    // as read back from the file.
    const std::string saved = SchemeText(Window());

    ASSERT_TRUE(Window().OpenFile(path));
    EXPECT_EQ(SchemeText(Window()), saved);
    EXPECT_FALSE(Window().IsModified());
}

TEST_F(AppMainWindowTest, RecentFilesListOpenedAndSavedSchemesNewestFirstWithoutRepeats)
{
    EXPECT_TRUE(CdsRecentFiles::Files().isEmpty()) << "the test store starts empty";
    ASSERT_TRUE(Window().OpenFile(kExample));
    const QString copy = m_dir.filePath(QStringLiteral("recent.cds.json"));
    ASSERT_TRUE(Window().SaveAs(copy));
    ASSERT_TRUE(Window().OpenFile(kExample));
    // The example was opened, the copy saved, then the example opened again. Its second entry
    // replaces the first and moves to the front, which leaves two absolute paths instead of three.
    const QStringList expected = {QFileInfo(kExample).absoluteFilePath(), QFileInfo(copy).absoluteFilePath()};
    EXPECT_EQ(CdsRecentFiles::Files(), expected);
    // These names are all different and no such files exist, so the list has to be cut by its
    // limit alone; entries for missing files still count.
    for (int i = 0; i < CdsRecentFiles::kMaxFiles + 3; ++i) {
        CdsRecentFiles::Add(m_dir.filePath(QStringLiteral("f%1.cds.json").arg(i)));
    }
    EXPECT_EQ(CdsRecentFiles::Files().size(), CdsRecentFiles::kMaxFiles);
}

TEST_F(AppMainWindowTest, AsksBeforeDroppingUnsavedChanges)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    ZRCCdsDoc* document = Window().GetDocument();
    // AddNewElement returns the id of the new element, or -1 when it is refused, so 0 and above
    // means that there is now a change to lose.
    ASSERT_GE(document->AddNewElement(Css::Subject, -1, QStringLiteral("Teacher"), false), 0);
    ASSERT_TRUE(Window().IsModified());

    // Cancel keeps the scheme; discarding replaces it.
    m_ui.ExpectTask().Answer(ZRCGuiInteraction::Cancel);
    EXPECT_FALSE(Window().NewScheme());
    EXPECT_EQ(Window().GetDocument(), document);
    // Answer 11 is the choice that drops the changes, after which NewScheme goes on and puts
    // another document in the window.
    m_ui.ExpectTask().Answer(11);
    EXPECT_TRUE(Window().NewScheme());
    EXPECT_NE(Window().GetDocument(), document);
    EXPECT_TRUE(Window().GetFilePath().isEmpty());
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppMainWindowTest, OpeningLookingAndLeavingAsksNothing)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    Window().show();
    // Showing and resizing do part of their work in queued events. Running these here makes sure
    // that layout work which touched the scheme would show up in IsModified.
    QCoreApplication::processEvents();
    Window().resize(900, 700);
    QCoreApplication::processEvents();
    Window().UpdateCommands();
    EXPECT_FALSE(Window().IsModified());
    // Leaving the scheme for a new one asks no question (the scripted interaction fails on one).
    EXPECT_TRUE(Window().NewScheme());
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppMainWindowTest, AFileDroppedOnTheWindowIsOpened)
{
    Window().NewScheme();
    // Follows Qt's own order: a widget that does not accept the drag enter event gets no drop. The
    // returned value tells whether the enter was accepted. The mime data can live on the stack
    // because sendEvent delivers both events before it returns.
    const auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&Window(), &dropped);
        }
        return accepted;
    };
    // Two files, or something that is no local file, are not taken.
    EXPECT_FALSE(drop({QUrl::fromLocalFile(kExample), QUrl::fromLocalFile(kExample)}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/scheme.cds.json"))}));
    // The scheme is new and has no path at this point, so an empty path shows that neither refused
    // drop opened anything. This is why the refusals are tried before the drop that succeeds.
    EXPECT_TRUE(Window().GetFilePath().isEmpty());

    EXPECT_TRUE(drop({QUrl::fromLocalFile(kExample)}));
    EXPECT_EQ(Window().GetFilePath(), QFileInfo(kExample).absoluteFilePath());
}

TEST_F(AppMainWindowTest, AboutNamesTheProgramAndItsVersion)
{
    // Set before the action is triggered, with a value that the scripted message can recognise in
    // the text of the box.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
    m_ui.ExpectMessage(QStringLiteral("9.8")).Answer(ZRCGuiInteraction::Ok);
    auto* about = Window().findChild<QAction*>(QStringLiteral("aboutAction"));
    ASSERT_NE(about, nullptr);
    about->trigger();
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppMainWindowTest, TheWindowComesBackWithTheSizeItWasClosedAt)
{
    EXPECT_FALSE(Window().RestoreWindowGeometry()) << "nothing stored yet";
    Window().resize(1000, 640);
    Window().show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window().close());
    // The size is stored on closing, so close() has to come first. Dropping the window then makes
    // the next Window() call work on a new one, which can know 1000 by 640 only from the settings
    // store.
    m_window.reset();
    ASSERT_TRUE(Window().RestoreWindowGeometry());
    EXPECT_EQ(Window().size(), QSize(1000, 640));
}

TEST_F(AppMainWindowTest, SettingsLockTheConfigurationAndSetTheSamplingMethod)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    // Starting from the current settings leaves every field that is not set below as it was when
    // ApplySettings takes them all over.
    CdsSettingsDialog::Values values = Window().CurrentSettings();
    values.locked = true;
    values.samplingMethod = 2;
    values.settings.SetAutomaticCheck(false);
    Window().ApplySettings(values);
    EXPECT_TRUE(m_rights->IsConfigLocked());
    EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("(read-only)"))) << Window().windowTitle().toStdString();
    // The settings stay reachable, or a stored lock could never be lifted.
    Window().UpdateCommands();
    ASSERT_NE(Window().GetCommandAction(33410), nullptr);
    EXPECT_TRUE(Window().GetCommandAction(33410)->isEnabled());
    EXPECT_EQ(ZRCApStObsSettings::GetGeneralObsSettings().GetSamplingMethod(), 2);
    const auto* scheme = dynamic_cast<const CssCodingScheme*>(Window().GetDocument()->GetCSInterface());
    // The lock and the scheme's values arrive in the same call. The lock must not keep these
    // values out of the scheme, although it refuses edits afterwards.
    EXPECT_EQ(scheme->GetSamplingMethod(), 2);
    EXPECT_FALSE(scheme->GetSettings().GetAutomaticCheck());
    // Locked: editing is refused.
    EXPECT_EQ(Window().GetDocument()->AddNewElement(Css::Subject, -1, QStringLiteral("Teacher"), false), -1);
}

TEST_F(AppMainWindowTest, SettingsSetTheRightsLimitsAndHiddenFunctions)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    CdsSettingsDialog::Values values = Window().CurrentSettings();
    // The dialog's limits come from the rights service, so an untouched entry gives back the value
    // already in force.
    EXPECT_EQ(values.limits.at(Keprms::MaxHierarchyDepth), m_rights->GetRestrictionValue(Keprms::MaxHierarchyDepth));
    values.limits[Keprms::MaxBehaviors] = 12;
    values.limits[Keprms::MaxNameLength] = 20;
    values.modifiersHidden = true;
    values.instantaneousChoiceHidden = true;
    Window().ApplySettings(values);
    EXPECT_EQ(m_rights->GetRestrictionValue(Keprms::MaxBehaviors), 12);
    EXPECT_EQ(m_rights->GetRestrictionValue(Keprms::MaxNameLength), 20);
    EXPECT_TRUE(m_rights->GetIsHidden(Keprms::ModifiersPane));
    EXPECT_TRUE(m_rights->GetIsHidden(Keprms::InstantaneousSampling));
    // Hiding the modifiers in the rights reaches the open scheme at once, without loading it
    // again.
    EXPECT_FALSE(Window().GetDocument()->GetCSInterface()->IsPaneVisible(Css::Modifier));
    // Nor does the View menu offer the pane any more.
    Window().UpdateCommands();
    ASSERT_NE(Window().GetCommandAction(33404), nullptr);
    EXPECT_FALSE(Window().GetCommandAction(33404)->isVisible());

    // What the dialog set holds at the next start.
    ZRCRmSDefaultService next;
    // This service has had no settings applied to it, so the limit of 12 and the hidden functions
    // can only come from what ApplySettings stored.
    CdsRightsSettings::Load(next);
    EXPECT_EQ(next.GetRestrictionValue(Keprms::MaxBehaviors), 12);
    EXPECT_TRUE(next.GetIsHidden(Keprms::ModifiersPane));
    EXPECT_TRUE(next.GetIsHidden(Keprms::InstantaneousSampling));
    // The lock was not among the settings changed, so loading must not bring one in.
    EXPECT_FALSE(next.IsConfigLocked());

    // The dialog shows what is in force and gives back what it shows.
    CdsSettingsDialog dialog(Window().CurrentSettings());
    // The dialog is built but not run: its values have to survive the way into its controls and
    // back without any input.
    const CdsSettingsDialog::Values shown = dialog.GetValues();
    EXPECT_EQ(shown.limits, Window().CurrentSettings().limits);
    EXPECT_TRUE(shown.modifiersHidden);
}

TEST(AppRightsSettings, StoredValuesTheServiceCannotTakeAreLeftOut)
{
    ScopedSettingsStore store;
    const ZRCRmSDefaultService defaults;
    const long id = Keprms::MaxBehaviors;
    // A negative number, a text that is no number, and a number too large for a 32-bit integer.
    // Each must leave the service's default in place.
    for (const QVariant& stored : {QVariant(-5), QVariant(QStringLiteral("many")), QVariant(1e12)}) {
        // The key must be the one Load reads for this id; with another key the defaults would
        // remain and the test would pass without checking anything.
        ZRCSettingsStore::Open()->setValue(QStringLiteral("Rights/limit%1").arg(id), stored);
        ZRCRmSDefaultService rights;
        CdsRightsSettings::Load(rights);
        EXPECT_EQ(rights.GetRestrictionValue(id), defaults.GetRestrictionValue(id)) << stored.toString().toStdString();
    }
}

TEST_F(AppMainWindowTest, EditMenuUndoesAndRedoesWithItsShortcutsTextsAndTheCleanState)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    QAction* undo = Window().GetCommandAction(57643);
    QAction* redo = Window().GetCommandAction(57644);
    ASSERT_TRUE(undo && redo);
    // Undo takes the platform's standard key, while redo has two fixed ones. The order of that
    // list matters, as Qt treats the first as the primary shortcut.
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    // The enabled state and text of an action are as of the last refresh, so this call comes
    // between each change and the checks on the actions.
    Window().UpdateCommands();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));

    ZRCCdsDoc* document = Window().GetDocument();
    const std::string opened = SchemeText(Window());
    document->SetElementName(8, QStringLiteral("walk"), true);
    Window().UpdateCommands();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Rename 'walk'"));
    EXPECT_TRUE(Window().isWindowModified());

    Window().UpdateCommands();

    undo->trigger();
    Window().UpdateCommands();
    EXPECT_EQ(SchemeText(Window()), opened);
    // The modified state follows the position in the history and is not simply set by each edit:
    // undoing the rename returns to the opened state, and redoing it leaves that state again.
    EXPECT_FALSE(Window().IsModified()) << "back at the state the file was opened in";
    EXPECT_FALSE(Window().isWindowModified());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Rename 'walk'"));
    Window().UpdateCommands();
    redo->trigger();
    EXPECT_TRUE(Window().IsModified());

    // Saving marks the clean state; undoing from it makes the scheme unsaved again.
    ASSERT_TRUE(Window().SaveAs(m_dir.filePath(QStringLiteral("undo.cds.json"))));
    // Saving moves the clean position from before the rename to after it. The same undo that
    // cleared the modified state above now sets it, and the redo clears it.
    EXPECT_FALSE(Window().IsModified());
    Window().UpdateCommands();
    undo->trigger();
    EXPECT_TRUE(Window().IsModified());
    Window().UpdateCommands();
    redo->trigger();
    EXPECT_FALSE(Window().IsModified());

    // A setting stored in the scheme is one step too.
    CdsSettingsDialog::Values values = Window().CurrentSettings();
    // The example has a key code length of 3; this makes it 1, and undoing the step has to bring
    // back 3.
    values.settings.SetKeyCodeLength(1);
    Window().ApplySettings(values);
    Window().UpdateCommands();
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Change settings"));
    Window().UpdateCommands();
    undo->trigger();
    EXPECT_EQ(Window().GetDocument()->GetCSInterface()->GetSettings().GetKeyCodeLength(), 3);

    // Locked, nothing can be undone; another scheme starts without history.
    m_rights->SetConfigLocked(true);
    Window().UpdateCommands();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // The lock is lifted first, as otherwise the disabled actions below could be due to the lock
    // and not to the empty history. The settings step was undone, so the scheme is as saved and
    // opening another asks nothing.
    m_rights->SetConfigLocked(false);
    ASSERT_TRUE(Window().OpenFile(kExample));
    Window().UpdateCommands();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(AppMainWindowTest, ANewSchemeOffersTheWizardUntilTheOfferIsSwitchedOff)
{
    Window().show();
    ASSERT_NE(Window().GetCommandAction(CmdNewElementWizard), nullptr);
    // File > New: the wizard once the editor shows; its box switches the offer off.
    m_ui.ExpectModal(QStringLiteral("ZRCCdsNewElementWizardSheet"), [](QDialog& sheet) {
        // The box is found by its object name and ticked while the dialog is up, so the offer is
        // off from the next new scheme on.
        sheet.findChild<QCheckBox*>(QStringLiteral("11887"))->setChecked(true);
        return 2;
    });
    const QList<QAction*> fileActions = Window().menuBar()->actions().front()->menu()->actions();
    // New is found by position, as the first entry of the first menu; an entry placed before it
    // would make this test trigger something else.
    fileActions.front()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_ui.Done());
    // Switched off: a new scheme asks nothing, and neither does a window that is not interactive.
    fileActions.front()->trigger();
    QCoreApplication::processEvents();
    // Resetting the warning switches the offer on again, so the silence of the third New can only
    // come from the window not being interactive.
    ZRCApStSettings().ResetWarning(kWarningWizard);
    Window().SetInteractive(false);
    fileActions.front()->trigger();
    QCoreApplication::processEvents();
    // Asked() has gathered the questions of all three New commands, and only the first of them
    // raised one.
    EXPECT_TRUE(m_ui.Asked().size() == 1);
    // The command runs it at any time, and not while locked.
    m_ui.ExpectModal(QStringLiteral("ZRCCdsNewElementWizardSheet"), [](QDialog&) { return 2; });
    // The window is still not interactive here: that setting holds back the automatic offer, but
    // not a wizard asked for by command.
    EXPECT_TRUE(Window().RouteCommand(CmdNewElementWizard));
    EXPECT_TRUE(m_ui.Done());
    m_rights->SetConfigLocked(true);
    Window().UpdateCommands();
    EXPECT_FALSE(Window().GetCommandAction(CmdNewElementWizard)->isEnabled());
}

TEST_F(AppMainWindowTest, UndoKeepsThePropertiesOnTheElementTheyShowed)
{
    ASSERT_TRUE(Window().OpenFile(kExample));
    ZRCCdsDoc* document = Window().GetDocument();
    auto* properties = ZRCGuiDocViewManager::Instance().GetView<ZRCCdsPropertiesView>(document);
    ASSERT_NE(properties, nullptr);
    QAction* undo = Window().GetCommandAction(57643);
    // A step that rebuilds the panes (links change the structure), and one that only renames.
    const long subject = document->GetCSInterface()->GetRestrictionCandidates().front();
    // Taking the first candidate and the first group avoids fixed ids; the example must have at
    // least one of each, as front() needs a non-empty list.
    const long group = document->GetCSInterface()->GetBehaviorGroupIds(false).front();
    document->UpdatePropertiesView(group);
    const long shown = properties->GetCurrentElement();
    ASSERT_EQ(shown, group);
    // Decides the direction of the edit so that it changes something either way: an existing link
    // goes into the second list of ApplyRestrictions to be removed, a missing one into the first
    // to be added.
    const bool restricted = document->GetCSInterface()->HasRestriction(subject, group);
    const std::vector<std::pair<long, long>> pair{{subject, group}};
    for (const auto& edit : std::vector<std::function<void()>>{
             [&] { document->ApplyRestrictions(restricted ? decltype(pair){} : pair, restricted ? pair : decltype(pair){}); },
             [&] { document->SetElementName(8, QStringLiteral("walk"), true); }}) {
        edit();
        Window().UpdateCommands();
        // Shows that the edit really made a step; otherwise the check after the undo would prove
        // nothing.
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        // Lets queued updates of the panes finish first, so that a late rebuild which moved the
        // properties to another element would be seen.
        QCoreApplication::processEvents();
        EXPECT_EQ(properties->GetCurrentElement(), shown);
    }
}
