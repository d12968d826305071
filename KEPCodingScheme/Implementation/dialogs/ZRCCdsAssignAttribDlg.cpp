/*
 * Shows the modifier groups and their values in a checked tree and turns the checks into links
 * with one behavior. Fill and AddRows build the rows from the document, OnCheckClicking keeps
 * group and value checks consistent while the user clicks, and Apply writes names and links back.
 * Until Apply runs, clicks and edited names exist only in the tree. The commands for editing or
 * creating a group hide this dialog, run another one and then close this one too, as accepted or
 * rejected depending on the outcome.
 */
#include "ZRCCdsAssignAttribDlg.h"

#include "ZRCCdsAddNewNominalModGroupDlg.h"
#include "ZRCCdsAddNewNumericModGroupDlg.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssElement.h"
#include "ZRIApStNonConstInterface.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsWarningIds.h"
#include "gui/ZRCGuiControlBar.h"
#include "gui/ZRCGuiDlgWarning.h"
#include "gui/ZRCGuiInteraction.h"
#include "gui/ZRCGuiStyleManager.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"
#include "services/ZRCRmSService.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

namespace {

constexpr std::uint32_t kHeadingColour = 0x00C89600;
constexpr std::uint32_t kExplanationColour = 0x666666;
// Column 0 holds the name, which can be edited, and this column holds the check.
constexpr int kCheckColumn = 1;

QLabel* Label(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

void SetTextColour(QLabel& label, std::uint32_t colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ZRCGuiColorRef::ToQColor(colour));
    label.setPalette(palette);
}

// Deliberately narrower than IsCheckedValue: CheckedChild marks a value covered by its group, and
// Apply must not give such a value a link of its own.
bool IsPlainlyChecked(ECheck check)
{
    return check == ECheck::Checked;
}

} // namespace

ZRCCdsAssignAttribDlg::ZRCCdsAssignAttribDlg(ZRCCdsDoc& document, long behaviorId, QWidget* parent)
    : ZCGuiDlgResizable(11619, parent), m_document(document), m_read(document.GetCSInterface()),
      m_behaviorId(behaviorId)
{
    setObjectName(QStringLiteral("ZRCCdsAssignAttribDlg"));
    SetBackground(*this, Qt::white);
    const ZRCCssElement* behavior = m_read->GetElement(behaviorId);
    // If the behavior is not found, title and heading are built with an empty name.
    const QString name = behavior ? QString::fromStdWString(behavior->GetName()) : QString();
    setWindowTitle(
        Txts::Format(TextAssignTitle, {Txts::GetString(TextModifiers), Txts::GetString(TextBehavior), name}));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 12, 14, 10);
    body->setSpacing(6);
    root->addLayout(body, 1);
    QLabel* heading =
        Label(this, QStringLiteral("heading"), Txts::Format(TextAssignModifiersHeading, {name}));
    heading->setFont(ZRCGuiStyleManager::MakeFontStyle(6, true));
    SetTextColour(*heading, kHeadingColour);
    QLabel* explanation =
        Label(this, QStringLiteral("explanation"), Txts::GetString(TextAssignModifiersExplanation));
    explanation->setFont(ZRCGuiStyleManager::MakeFontStyle(3));
    SetTextColour(*explanation, kExplanationColour);
    body->addWidget(heading);
    body->addWidget(explanation);

    m_bar = new ZRCGuiControlBar(11793, QString(), this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Starts disabled because no row is selected yet; OnSelectionChanged switches it from then on.
    m_bar->AddCommand(CmdEditModifierGroup, Txts::GetString(TextEditGroup))->setEnabled(false);
    m_bar->AddCommand(CmdNewModifierGroup, Txts::GetString(TextNewGroup));
    connect(m_bar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) {
        if (id == CmdEditModifierGroup) {
            OnEditGroup();
        } else if (id == CmdNewModifierGroup) {
            OnNewGroup();
        }
    });
    body->addWidget(m_bar);

    // The tree is not created here. It belongs to the owner part and is only borrowed as a child
    // widget, which the destructor has to undo.
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    tree.setParent(this);
    tree.setObjectName(QStringLiteral("modifiersTree"));
    tree.PrepareLinkTree(Txts::GetString(TextModifiers), 240, 60, 8);
    tree.SetEditTextLimit(
        static_cast<int>(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength)));
    connect(&tree, &ZCTgcCheckedTreeGridCtrl::CheckClicking, this, &ZRCCdsAssignAttribDlg::OnCheckClicking);
    // The control bar has to exist before this connection, because OnSelectionChanged looks up its
    // command there without a null test.
    connect(&tree, &QTreeWidget::itemSelectionChanged, this, &ZRCCdsAssignAttribDlg::OnSelectionChanged);
    connect(&tree, &QTreeWidget::itemDoubleClicked, this, &ZRCCdsAssignAttribDlg::OnItemDoubleClicked);
    body->addWidget(&tree, 1);
    body->addWidget(Label(this, QStringLiteral("hint"), Txts::GetString(TextAssignModifiersHint)));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("buttonPanel"));
    SetBackground(*panel, QApplication::palette().color(QPalette::Button));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // accept and reject are virtual, so these connections reach the overrides below, and OK
    // therefore runs Apply.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(14, 8, 14, 8);
    panelLayout->addWidget(buttons);
    root->addWidget(panel);

    Fill(false);
    resize(460, 480);
}

ZRCCdsAssignAttribDlg::~ZRCCdsAssignAttribDlg()
{
    // The tree is a member of the owner part, which goes after this part; it must leave the widget tree
    // first so that Qt does not delete it as a child.
    GetLinkTree().setParent(nullptr);
}

// ---- Filling ----------------------------------------------------------------------------------------------

void ZRCCdsAssignAttribDlg::Fill(bool includeInactive)
{
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    tree.clear();
    Css::OrderedIdMap top;
    m_read->GetTopLevelAttributes(top, includeInactive);
    for (const auto& [position, id] : top) {
        AddRows(id, nullptr, includeInactive);
    }
    tree.collapseAll();
}

// Adds the row for one modifier and, unless it is numeric, the rows of its children by recursion.
// An id without a modifier adds nothing. Children are read with the inactive ones included,
// whatever the caller asked for at the top level.
void ZRCCdsAssignAttribDlg::AddRows(long id, QTreeWidgetItem* parent, bool /*includeInactive*/)
{
    const ZRCCssAttribute* modifier = m_read->GetAttribute(id);
    if (!modifier) {
        return;
    }
    Css::OrderedIdMap children;
    m_read->GetOrderedChildren(id, children, true);
    const long parentId = m_read->GetParentId(id);
    // Example: group 10 has values 11 and 12. If the behavior is linked to 10, row 10 is Checked
    // and 11 and 12 are CheckedChild. If it is linked to 11 only, 10 is Unchecked, 11 is Checked
    // and 12 is UncheckedChild.
    const bool own = m_read->HasConnection(m_behaviorId, id);
    const bool throughGroup = parentId != -1 && m_read->HasConnection(m_behaviorId, parentId);
    ECheck check;
    if (m_read->IsGroup(id)) {
        check = own || throughGroup ? ECheck::Checked : ECheck::Unchecked;
    } else if (throughGroup) {
        check = ECheck::CheckedChild;
    } else {
        // A value linked on its own shows a plain check, so that OK without a click keeps its link.
        check = own ? ECheck::Checked : ECheck::UncheckedChild;
    }
    QTreeWidgetItem* row = GetLinkTree().AddElementRow(QString::fromStdWString(modifier->GetName()),
                                                       !children.empty(), id, parent, check);
    // The values of a numeric group get no rows, so Apply, which walks the rows, neither links nor
    // unlinks them.
    if (!modifier->IsNumeric()) {
        for (const auto& [position, child] : children) {
            AddRows(child, row, true);
        }
    }
}

// ---- Clicks -----------------------------------------------------------------------------------------------

void ZRCCdsAssignAttribDlg::OnCheckClicking(QTreeWidgetItem* item, int column, bool* allow)
{
    if (!item || column != kCheckColumn || !*allow) {
        return;
    }
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    tree.setCurrentItem(item);
    const ECheck check = tree.GetCheck(item, kCheckColumn);
    if (check == ECheck::None) {
        return;
    }
    // The tree still holds the old check here, so the new state is its opposite.
    const bool becomesChecked = !ZCTgcCheckedTreeGridCtrl::IsCheckedValue(check);
    for (QTreeWidgetItem* child = tree.GetFirstChild(item); child;
         child = ZCTgcCheckedTreeGridCtrl::GetNextSibling(child)) {
        // Children follow their group with the child marks, not with plain ones. After group 10 is
        // checked, 11 and 12 are CheckedChild, and Apply links 10 alone.
        tree.SetCheck(child, becomesChecked ? ECheck::CheckedChild : ECheck::UncheckedChild, kCheckColumn);
    }
    // A single value and its whole group are never linked at the same time.
    if (becomesChecked) {
        if (QTreeWidgetItem* parent = ZCTgcCheckedTreeGridCtrl::GetParentItem(item)) {
            // With the group unchecked, Apply looks at the plain checks of its values instead of
            // linking the whole group.
            tree.SetCheck(parent, ECheck::Unchecked, kCheckColumn);
        }
    }
}

void ZRCCdsAssignAttribDlg::OnSelectionChanged()
{
    QAction* edit = m_bar->FindCommand(CmdEditModifierGroup);
    edit->setEnabled(SelectedGroup() != -1);
    GetLinkTree().setFocus();
}

// Only the name column opens the editor. The new text stays in the row until Rename writes it
// during Apply.
void ZRCCdsAssignAttribDlg::OnItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    if (item && column == 0) {
        ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
        tree.EditLabel(item, 0, tree.GetEditTextLimit());
    }
}

// Returns the group that the selection stands for: the row itself if it is a group, otherwise its
// parent. The result is -1 when nothing is selected, the row has no element or the modifier has no
// parent, and the edit command is then disabled.
long ZRCCdsAssignAttribDlg::SelectedGroup() const
{
    const QList<QTreeWidgetItem*> selected = GetLinkTree().selectedItems();
    if (selected.isEmpty()) {
        return -1;
    }
    const long id = GetLinkTree().GetRowElementId(selected.front());
    if (id == -1) {
        return -1;
    }
    return m_read->IsGroup(id) ? id : m_read->GetParentId(id);
}

// Asks the user only if both the behavior and the modifier have been scored; in the other cases,
// including a behavior that is not found, the change is allowed at once. The answer to the warning
// is the result.
bool ZRCCdsAssignAttribDlg::CanChangeCheck(long modifierId)
{
    const ZRCCssElement* behavior = m_read->GetElement(m_behaviorId);
    if (!behavior || !behavior->IsScored() || !m_read->IsElementScored(modifierId)) {
        return true;
    }
    ZRIApStNonConstInterface* storage = m_document.GetAppStWriteIF();
    return ZRCGuiDlgWarning::WarningMessage(storage ? storage->GetSettings() : nullptr, kWarningScoredLink,
                                            TextUnlinkScoredQuestion, false, this);
}

// ---- Group dialogs
// ------------------------------------------------------------------------------------------

void ZRCCdsAssignAttribDlg::OnEditGroup()
{
    const long group = SelectedGroup();
    if (group == -1) {
        return;
    }
    // This dialog is hidden while the other one runs, so the group dialogs below get its parent as
    // their parent.
    hide();
    int result = QDialog::Rejected;
    if (m_read->IsAttribNumeric(group)) {
        ZRCCdsAddNewNumericModGroupDlg dialog(m_document, group, false, false,
                                              ZRCCdsDoc::DialogTypeEditGroupForBehavior, m_behaviorId,
                                              parentWidget());
        result = ZRCGuiInteraction::Instance().RunModal(dialog);
    } else {
        ZRCCdsAddNewNominalModGroupDlg dialog(m_document, group, false, false,
                                              ZRCCdsDoc::DialogTypeEditGroupForBehavior, m_behaviorId,
                                              parentWidget());
        result = ZRCGuiInteraction::Instance().RunModal(dialog);
    }
    // Cancelling the group dialog cancels this one as well, and the clicks made in the tree are
    // not applied.
    if (result == QDialog::Rejected) {
        reject();
        return;
    }
    // The user's clicks count, as with New group.
    Apply();
    Fill(true);
    // Calls the base class directly, because the accept of this class would run Apply a second
    // time.
    ZCGuiDlgResizable::accept();
}

void ZRCCdsAssignAttribDlg::OnNewGroup()
{
    hide();
    const long group =
        m_document.AddNewAttributeGroup(false, ZRCCdsDoc::DialogTypeNewGroupForBehavior, m_behaviorId);
    if (group == -1) {
        reject();
        return;
    }
    // Has to come before Fill, which clears the tree and with it the clicks not yet written. The
    // new group has no row at this point, so Apply does not touch its links.
    Apply();
    m_created.push_back(group);
    Fill(true);
    // The group was created for this behavior and may already be linked to it; the test avoids
    // adding the link twice.
    if (!m_read->HasConnection(m_behaviorId, group)) {
        m_document.AddNewConnection(m_behaviorId, group);
    }
    ZCGuiDlgResizable::accept();
}

// ---- OK and Cancel ----------------------------------------------------------------------------------------

void ZRCCdsAssignAttribDlg::Rename(QTreeWidgetItem* item)
{
    const long id = GetLinkTree().GetRowElementId(item);
    const ZRCCssElement* element = m_read->GetElement(id);
    const QString text = item->text(0).trimmed();
    if (element && !text.isEmpty() && QString::fromStdWString(element->GetName()) != text) {
        // The modifier form of renaming, so that the panes show the new name.
        m_document.SetAttributeName(id, text);
    }
    for (QTreeWidgetItem* child = GetLinkTree().GetFirstChild(item); child;
         child = ZCTgcCheckedTreeGridCtrl::GetNextSibling(child)) {
        Rename(child);
    }
}

// Brings the document in line with the tree. A checked top-level row is linked itself and its
// values are unlinked; under an unchecked row only the values with a plain check are linked. With
// 10 Unchecked, 11 Checked and 12 UncheckedChild, 10 and 12 lose their links and 11 gets one.
void ZRCCdsAssignAttribDlg::Apply()
{
    // Every link is of one behavior: it is checked once, at the end.
    m_document.BeginCheckBatch();
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    // Both helpers compare with the stored links first, so rows that have not changed write
    // nothing.
    const auto link = [this](long modifier) {
        if (!m_read->HasConnection(m_behaviorId, modifier)) {
            m_document.AddNewConnection(m_behaviorId, modifier);
        }
    };
    const auto unlink = [this](long modifier) {
        if (m_read->HasConnection(m_behaviorId, modifier)) {
            m_document.RemoveConnection(m_behaviorId, modifier);
        }
    };
    for (int index = 0; index < tree.topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = tree.topLevelItem(index);
        const long id = tree.GetRowElementId(row);
        if (id == -1) {
            continue;
        }
        Rename(row);
        const bool checked = ZCTgcCheckedTreeGridCtrl::IsCheckedValue(tree.GetCheck(row, kCheckColumn));
        if (checked) {
            link(id);
        } else {
            unlink(id);
        }
        for (QTreeWidgetItem* child = tree.GetFirstChild(row); child;
             child = ZCTgcCheckedTreeGridCtrl::GetNextSibling(child)) {
            const long value = tree.GetRowElementId(child);
            // Both conditions are needed: a value gets its own link only if its group is not
            // linked and the value itself was checked.
            if (!checked && IsPlainlyChecked(tree.GetCheck(child, kCheckColumn))) {
                link(value);
            } else {
                unlink(value);
            }
        }
    }
    // Closes the batch opened at the top. There is no return in between, and one added there would
    // leave the batch open.
    m_document.EndCheckBatch();
}

void ZRCCdsAssignAttribDlg::accept()
{
    Apply();
    ZCGuiDlgResizable::accept();
}

void ZRCCdsAssignAttribDlg::reject()
{
    for (const long group : m_created) {
        m_document.DeleteElement(group, false);
    }
    m_created.clear();
    // The views are told about edited groups on every cancel, even if no group was deleted above.
    m_document.UpdateAllViews(nullptr, ZRCCdsDoc::HintAttributeGroupsEdited, nullptr);
    ZCGuiDlgResizable::reject();
}
