/*
 * Collects behavior names and turns each accepted one into a record in the wizard sheet. The sheet
 * owns the data; the tree only mirrors it, each row carrying its record's id, and is refilled
 * whenever the page becomes active. The Add button and the Enter key both lead to OnAdd, which
 * splits and checks the text and passes each name to AddName. Adding and deleting change the sheet
 * at once, and UpdateButtons then brings Next and Delete into line with the number of behaviors.
 */
#include "ZRCCdsNewElementPage2.h"

#include "ZRCCdsNewElementWizardSheet.h"
#include "ZRCCdsWizardPageLook.h"
#include "ZRCCdsWizardTreeCtrl.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZRCGuiControlBar.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/Txts.h"
#include "services/ZRCGenColorGenerator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <limits>

using Look = ZRCCdsWizardPageLook;

namespace {

enum : unsigned
{
    CmdWizardDeleteBehavior = 11888,
};

} // namespace

ZRCCdsNewElementPage2::ZRCCdsNewElementPage2()
{
    setObjectName(QStringLiteral("ZRCCdsNewElementPage2"));
}

// The cast is unchecked, so the page may only be placed in a ZRCCdsNewElementWizardSheet and this
// may only be called once it is there.
ZRCCdsNewElementWizardSheet& ZRCCdsNewElementPage2::Sheet() const
{
    return *static_cast<ZRCCdsNewElementWizardSheet*>(GetSheet());
}

void ZRCCdsNewElementPage2::OnInitPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Look::Title(this, 11837, TextNamesTitle));
    layout->addWidget(Look::Subtitle(this, 11838, TextNamesSubtitle));

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(Look::Name(11829));
    // A pasted list is split into names, each cut to the name limit, on Add: the edit takes a long list.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    m_edit->installEventFilter(this);
    m_add = new QPushButton(Txts::GetString(TextAdd), this);
    m_add->setObjectName(Look::Name(11830));
    // An auto-default button in a dialog can be triggered by Enter; this keeps Add out of that, as
    // Enter is handled in eventFilter.
    m_add->setAutoDefault(false);
    m_add->setEnabled(false);
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_add->setEnabled(!text.isEmpty()); });
    connect(m_add, &QPushButton::clicked, this, &ZRCCdsNewElementPage2::OnAdd);
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_edit, 1);
    entry->addWidget(m_add);
    layout->addLayout(entry);

    m_tree = new ZRCCdsWizardTreeCtrl(this);
    m_tree->setObjectName(Look::Name(11832));
    m_tree->SetColumnTitle(0, Txts::GetString(TextBehaviors));
    m_tree->header()->setStretchLastSection(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_tree->SetEditTextLimit(Sheet().GetRoom().nameLength);
    layout->addWidget(m_tree, 1);

    m_bar = new ZRCGuiControlBar(11886, QString(), this);
    m_bar->setObjectName(Look::Name(11886));
    m_bar->AddCommand(CmdWizardDeleteBehavior, Txts::GetString(TextDelete));
    connect(m_bar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) {
        if (id == CmdWizardDeleteBehavior) {
            OnDelete();
        }
    });
    layout->addWidget(m_bar);
    layout->addWidget(Look::Subtitle(this, 11851, TextNamesNote));

    // The default group is added here, not in OnSetActive, so that returning to the page does not
    // add it again. AddName uses the same DefaultGroupId as parent, so the group has to exist
    // before the first behavior.
    WizardElementRecord group;
    group.m_name = Sheet().UniqueName(Txts::GetString(TextDefaultGroup).toStdWString());
    group.m_id = Sheet().DefaultGroupId();
    group.m_isGroup = true;
    Sheet().AddRecord(std::move(group));
}

void ZRCCdsNewElementPage2::UpdateButtons()
{
    // Next is offered only while there is at least one behavior, so the pages after this one are
    // not reached with an empty list. Every change to the records must be followed by this call.
    const bool any = Sheet().CountBehaviors() > 0;
    Sheet().SetWizardButtons(any ? ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizNext
                                 : ZCGuiPropertySheet::WizBack);
    m_bar->FindCommand(CmdWizardDeleteBehavior)->setEnabled(any);
}

bool ZRCCdsNewElementPage2::OnSetActive()
{
    // Clearing first prevents duplicate rows on a return to the page. Groups are skipped, so the
    // default group never shows up among the names.
    m_tree->clear();
    const ZRCCdsNewElementWizardSheet& sheet = Sheet();
    for (int position = 0; position < sheet.OrderCount(); ++position) {
        const WizardElementRecord* record = sheet.GetRecordAt(position);
        if (record && !record->m_isGroup) {
            QTreeWidgetItem* row = m_tree->InsertItem(QString::fromStdWString(record->m_name), -1);
            m_tree->SetItemValue(row, record->m_id);
        }
    }
    UpdateButtons();
    m_edit->setFocus();
    return true;
}

bool ZRCCdsNewElementPage2::OnKillActive()
{
    m_tree->clear();
    return true;
}

bool ZRCCdsNewElementPage2::AddName(const QString& name)
{
    // Checked before anything else, so a refusal uses up no id or colour and leaves sheet and tree
    // as they were.
    if (!Sheet().HasRoomForRecord(false)) {
        return false;
    }
    WizardElementRecord record;
    record.m_name = name.toStdWString();
    record.m_id = Sheet().NextId();
    // New behaviors start as states, so page 3 first shows them checked.
    record.m_isState = true;
    record.m_parentId = Sheet().DefaultGroupId();
    record.m_colour = ZRCGenColorGenerator::Instance().GetNextColor();
    // The id is saved because the record is moved into the sheet before the row needs it.
    const std::int32_t id = record.m_id;
    Sheet().AddRecord(std::move(record));
    QTreeWidgetItem* row = m_tree->InsertItem(name, -1);
    m_tree->SetItemValue(row, id);
    return true;
}

void ZRCCdsNewElementPage2::OnAdd()
{
    // A pasted list gives one behavior per line.
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n\u2028\u2029]"));
    // Splitting at single characters makes a CR LF pair yield an empty piece between the two,
    // which the blank test below drops.
    const QStringList lines = m_edit->text().split(lineBreak);
    const int limit = Sheet().GetRoom().nameLength;
    QStringList taken;
    QTreeWidgetItem* last = nullptr;
    for (const QString& line : lines) {
        QString name = line.trimmed();
        // The cut can leave a space at the end, hence the second trim: with a limit of 5, "Look
        // at" becomes "Look " and then "Look". The duplicate test below therefore sees the name as
        // it would be stored. A limit of 0 or less means no cut.
        if (limit > 0 && name.size() > limit) {
            name.truncate(limit);
            name = name.trimmed();
        }
        if (name.isEmpty()) {
            continue;
        }
        // Names are tested one by one, after the earlier ones of the same list have been added. A
        // name already in use is noted and skipped, and the rest of the list goes on.
        if (Sheet().NameExists(name.toStdWString())) {
            taken.append(name);
            continue;
        }
        if (!AddName(name)) {
            break;
        }
        // AddName appends at the end, so the last top-level row is the one just added; only the
        // final one is scrolled into view.
        last = m_tree->topLevelItem(m_tree->topLevelItemCount() - 1);
    }
    if (last) {
        m_tree->scrollToItem(last);
    }
    if (!taken.isEmpty()) {
        QString text = Txts::GetString(TextNameTaken);
        // For a single line the message is enough; for a pasted list the refused names are added
        // below it, since the user could not tell which were meant.
        if (lines.size() > 1) {
            text += QStringLiteral("\n\n") + taken.join(QStringLiteral("\n"));
        }
        ZRCGuiInteraction::Instance().Inform(text, Txts::GetString(TextNameTakenTitle),
                                             ZRCGuiInteraction::Icon::Warning);
    }
    m_edit->clear();
    m_edit->setFocus();
    UpdateButtons();
}

void ZRCCdsNewElementPage2::OnDelete()
{
    QTreeWidgetItem* row = m_tree->currentItem();
    // In Qt the current row need not be selected, so both are required before anything is deleted.
    if (!row || !row->isSelected()) {
        return;
    }
    // The id is read from the row, so the record has to go before the row is deleted. Deleting a
    // QTreeWidgetItem also takes it out of its tree.
    Sheet().RemoveRecord(m_tree->GetRecordId(row));
    delete row;
    UpdateButtons();
}

bool ZRCCdsNewElementPage2::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the key event here; all other events go on to the base class.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter adds the name and never reaches the sheet's Next.
            OnAdd();
            return true;
        }
    }
    return ZCGuiPropertyPage::eventFilter(watched, event);
}
