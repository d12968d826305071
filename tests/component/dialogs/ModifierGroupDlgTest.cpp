// The modifier group dialogs on the example scheme: start-up by dialog type, range editing, the values
// list and OK with its questions, links and errors; the launcher's edit of a group.
#include "ZRCCssAttribute.h"
#include "dialogs/ZRCCdsAddNewNominalModGroupDlg.h"
#include "dialogs/ZRCCdsAddNewNumericModGroupDlg.h"
#include "dialogs/ZRCCdsDialogLauncherImpl.h"
#include "file/CssSchemeFile.h"
#include "gui/ZCGuiNumberEdit.h"
#include "gui/ZCSgrCGXGridListCtrl.h"
#include "properties/ZRCCdsCheckedTreeCtrl.h"
#include "services/Txts.h"
#include "views/ViewTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// The column that holds the value text. Rows of this list count from 0, and its last row is the
// empty one for a new value.
constexpr int kValue = ZRCCdsAttribValuesDlg::kValueColumn;
using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

// Example scheme: nominal group 19 "Toy" (20 Blocks, 21 Doll, 22 Ball, 23 Book), numeric free group 24
// "Distance (m)"; behaviors 8 to 18 in groups 7, 12 and 15.
class ModifierGroupDlgTest : public ViewFixture
{
protected:
    void SetUp() override { OpenExample(Css::Modifier); }

    // The parameters are in a different order from the constructor, so that the rarely used flags
    // can be left out. In type, 0 and 2 start a new group while 1 and 3 edit one; 2 and 3 also
    // name a behavior in the title. A behavior of -1 means none.
    template <class Dialog>
    std::unique_ptr<Dialog> Open(long group, int type = 1, long behavior = -1, bool backLink = false,
                                 bool block = false)
    {
        auto dialog = std::make_unique<Dialog>(Doc(), group, backLink, block, type, behavior);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    std::unique_ptr<ZRCCdsAddNewNominalModGroupDlg> Nominal(long group, int type = 1, long behavior = -1)
    {
        return Open<ZRCCdsAddNewNominalModGroupDlg>(group, type, behavior);
    }
    std::unique_ptr<ZRCCdsAddNewNumericModGroupDlg> Numeric(long group, int type = 1, long behavior = -1)
    {
        return Open<ZRCCdsAddNewNumericModGroupDlg>(group, type, behavior);
    }
    // A numeric group with the values 1 and 2.5.
    long NumericWithValues()
    {
        // Writes straight to the scheme, without a dialog. Each call adds another group, so two
        // calls in one test give two separate groups.
        const long group = Scheme().AddNewGroup(Css::Modifier);
        Scheme().SetElementName(group, L"Loudness");
        Scheme().SetAttribNumeric(group, true);
        Scheme().SetAttribPredefined(group, true);
        Scheme().SetAttribPrecision(group, 1);
        for (const wchar_t* name : {L"1", L"2.5"}) {
            const long value = Scheme().AddNewElement(Css::Modifier, group);
            Scheme().SetElementName(value, name);
            Scheme().SetAttribNumeric(value, true);
        }
        return group;
    }
    // Uses EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a
    // value. The failure names the child that was not found.
    template <class T> static T* Child(QWidget& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // To add a value, pass the last row; once it is filled and committed, a new empty row follows
    // it. The text reaches the list with CommitOpenEdit.
    static void EditValue(ZRCCdsAttribValuesDlg& dialog, int row, const QString& text)
    {
        ZCSgrCGXGridListCtrl& list = dialog.GetValuesList();
        list.setCurrentCell(row, kValue);
        list.editItem(list.item(row, kValue));
        auto* editor = qobject_cast<QLineEdit*>(list.GetOpenEditor());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        list.CommitOpenEdit();
    }
    // Reads the scheme and includes inactive values, whereas GetValueNames() of the dialog leaves
    // them out.
    QStringList ValueNames(long group) const
    {
        QStringList names;
        for (const long id : Children(group, Css::Modifier)) {
            names << QStr(Scheme().GetElement(id)->GetName());
        }
        return names;
    }
    QString Saved() const { return QString::fromStdString(CssSchemeFile::ToString(Scheme())); }
    // Clamping runs when a field loses the focus. Sending the event directly delivers it at once
    // and does not depend on another widget taking the focus.
    static void Leave(ZCGuiNumberEdit& field, const QString& text)
    {
        field.GetField().setFocus();
        field.SetText(text);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&field.GetField(), &out);
    }
};

TEST_F(ModifierGroupDlgTest, TheDialogTypeChoosesTitleOkCaptionAndHeading)
{
    // Makes the stored flag differ from the default of a new group. Otherwise a checked box would
    // not tell whether it came from the group or from the default.
    Scheme().SetAttribMutExclusive(19, false);
    struct Case
    {
        int type;
        long behavior;
        QString title;
        unsigned ok, nominalHeading, numericHeading;
    };
    const QString modifier = Txts::GetString(10340);
    // Behavior 999 does not exist; the title is then built with an empty name and the dialog still
    // opens.
    const Case cases[] = {
        {0, -1, Txts::Format(11653, {modifier}), 11651, 11655, 11660},
        {1, -1, Txts::Format(11715, {modifier}), 11652, 11656, 11661},
        {2, 14, Txts::Format(11654, {QStringLiteral("Crying")}), 11651, 11655, 11660},
        {2, 999, Txts::Format(11654, {QString()}), 11651, 11655, 11660},
        {3, 14, Txts::Format(11657, {QStringLiteral("Crying")}), 11652, 11656, 11661},
    };
    for (const Case& c : cases) {
        auto nominal = Nominal(19, c.type, c.behavior);
        EXPECT_EQ(nominal->windowTitle(), c.title) << c.type;
        EXPECT_EQ(Child<QPushButton>(*nominal, "okButton")->text(), Txts::GetString(c.ok)) << c.type;
        EXPECT_EQ(Child<QLabel>(*nominal, "heading")->text(), Txts::GetString(c.nominalHeading)) << c.type;
        // New groups start mutually exclusive and required; edited ones show the group's flags.
        const bool edit = c.type == 1 || c.type == 3;
        EXPECT_EQ(Child<QCheckBox>(*nominal, "mutuallyExclusive")->isChecked(), !edit) << c.type;
        // A new group starts with the box checked whatever group 19 holds; for an edit it repeats
        // the stored flag.
        EXPECT_EQ(Child<QCheckBox>(*nominal, "required")->isChecked(),
                  !edit || Scheme().IsAttribRequired(19));
        EXPECT_TRUE(Child<QAbstractButton>(*nominal, "backLink")->isHidden()) << "no back link";
        auto numeric = Numeric(24, c.type, c.behavior);
        EXPECT_EQ(Child<QLabel>(*numeric, "heading")->text(), Txts::GetString(c.numericHeading)) << c.type;
    }
    // Type 2 brings behavior 14 with it, so its link is already checked although the scheme has
    // not been changed yet.
    auto linked = Nominal(19, 2, 14);
    ZRCCdsCheckedTreeCtrl& tree = linked->GetBehaviorsTree();
    EXPECT_EQ(tree.GetCheck(tree.FindItemByValue(14), 1), ECheck::Checked) << "the behavior passed";
    EXPECT_EQ(tree.GetCheck(tree.FindItemByValue(12), 1), ECheck::None) << "group rows have no box";
    EXPECT_EQ(linked->GetValueNames(), (QStringList{"Blocks", "Doll", "Ball", "Book"}));
    auto back = Open<ZRCCdsAddNewNominalModGroupDlg>(19, 0, -1, true);
    EXPECT_FALSE(Child<QAbstractButton>(*back, "backLink")->isHidden());
}

TEST_F(ModifierGroupDlgTest, NumericGroupsStartInTheirModeAndKeepAScoredChoice)
{
    auto free = Numeric(24);
    EXPECT_TRUE(free->IsRangeMode());
    EXPECT_TRUE(Child<QWidget>(*free, "rangeFromSpin")->isVisible());
    EXPECT_FALSE(Child<QWidget>(*free, "valuesList")->isVisible());
    const long loudness = NumericWithValues();
    auto values = Numeric(loudness);
    EXPECT_FALSE(values->IsRangeMode());
    EXPECT_EQ(values->GetValueNames(), (QStringList{"1", "2.5"}));
    EXPECT_TRUE(Child<QComboBox>(*values, "valuesOrRange")->isEnabled());
    // Once a value is scored, the choice between values and range is locked, since going over to a
    // range would remove the values. The flag is set before the dialogs below open.
    Scheme().SetScored(Children(loudness, Css::Modifier).front(), true);
    for (const int type : {1, 3}) {
        auto scored = Numeric(loudness, type, 14);
        EXPECT_FALSE(Child<QComboBox>(*scored, "valuesOrRange")->isEnabled()) << type;
    }
}

TEST_F(ModifierGroupDlgTest, RangeFieldsClampAndFollowEachOther)
{
    struct Case
    {
        const char* from;
        const char* to;
        bool leaveFrom; // else the to field is left
        const char* shownFrom;
        const char* shownTo;
    };
    // The field left last wins and the other moves to 1 away from it: From 5 pushes To from 3 to
    // 6, while To 3 pulls From down to 2. The limits are 99999 and -99999, and room is kept for
    // the partner, so From 100000 becomes 99998 with To at 99999.
    const Case cases[] = {
        {"5", "3", true, "5", "6"},
        {"5", "3", false, "2", "3"},
        {"100000", "10", true, "99998", "99999"},
        {"-5", "-100000", false, "-99999", "-99998"},
    };
    for (const Case& c : cases) {
        // With precision 0 the fields show whole numbers, so the texts can be compared as they
        // are.
        Scheme().SetAttribPrecision(24, 0);
        auto dialog = Numeric(24);
        auto* from = Child<ZCGuiNumberEdit>(*dialog, "rangeFromSpin");
        auto* to = Child<ZCGuiNumberEdit>(*dialog, "rangeToSpin");
        if (c.leaveFrom) {
            to->SetText(QString::fromLatin1(c.to));
            Leave(*to, QString::fromLatin1(c.to));
            Leave(*from, QString::fromLatin1(c.from));
        } else {
            from->SetText(QString::fromLatin1(c.from));
            Leave(*from, QString::fromLatin1(c.from));
            Leave(*to, QString::fromLatin1(c.to));
        }
        EXPECT_EQ(from->GetText(), QString::fromLatin1(c.shownFrom)) << c.from << " " << c.to;
        EXPECT_EQ(to->GetText(), QString::fromLatin1(c.shownTo)) << c.from << " " << c.to;
    }
    // The spin's up arrow raises the value.
    auto dialog = Numeric(24);
    auto* from = Child<ZCGuiNumberEdit>(*dialog, "rangeFromSpin");
    Leave(*from, QStringLiteral("3"));
    Child<QAbstractButton>(*dialog, "rangeFromUp")->click();
    // Compared as a number, so the check does not depend on how many decimals the field shows.
    EXPECT_EQ(from->GetText().toDouble(), 4.0);
}

TEST_F(ModifierGroupDlgTest, APrecisionChangeReformatsFieldsAndValues)
{
    const long loudness = NumericWithValues();
    // The group opens with precision 0 although it holds 2.5. The later 2.500 shows that opening
    // did not round the value in the list.
    Scheme().SetAttribPrecision(loudness, 0);
    auto dialog = Numeric(loudness);
    // The index in the box is the number of decimals, so 3 gives three. The hidden range fields
    // are reformatted along with the list.
    Child<QComboBox>(*dialog, "precision")->setCurrentIndex(3);
    EXPECT_EQ(dialog->GetValueNames(), (QStringList{"1.000", "2.500"}));
    EXPECT_EQ(Child<ZCGuiNumberEdit>(*dialog, "rangeFromSpin")->GetText(), QStringLiteral("0.000"));
    EXPECT_EQ(dialog->GetValuesList().GetPrecision(), 3);
}

TEST_F(ModifierGroupDlgTest, TheRangeFieldsTakeOnlyWhatANumberNeeds)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool passes;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, false},        {Qt::Key_Up, Qt::NoModifier, false},
        {Qt::Key_Down, Qt::NoModifier, false},     {Qt::Key_Space, Qt::NoModifier, false},
        {Qt::Key_7, Qt::NoModifier, true},         {Qt::Key_Minus, Qt::NoModifier, true},
        {Qt::Key_Comma, Qt::NoModifier, true},     {Qt::Key_Period, Qt::NoModifier, true},
        {Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_V, Qt::ControlModifier, true},
    };
    for (const Case& c : cases) {
        // The rule is a static function and can be checked for a key without a dialog; the key
        // presses below then show that the field applies it.
        EXPECT_EQ(ZCGuiNumberEdit::IsKeyAllowed(c.key, c.modifiers), c.passes) << c.key;
    }
    auto dialog = Numeric(24);
    QLineEdit& field = Child<ZCGuiNumberEdit>(*dialog, "rangeFromSpin")->GetField();
    // Removes the stored number first, so that the final text consists of the typed keys alone.
    // The letter is swallowed and 1, the period and 5 get through.
    field.clear();
    field.setFocus();
    for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_1, "1"},
                                    std::pair{Qt::Key_Period, "."}, std::pair{Qt::Key_5, "5"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(&field, &press);
    }
    EXPECT_EQ(field.text(), QStringLiteral("1.5"));
}

TEST_F(ModifierGroupDlgTest, ARangeThatIsNotANumberIsRefusedBeforeAnythingIsWritten)
{
    const QString before = Saved();
    auto dialog = Numeric(24);
    Child<QLineEdit>(*dialog, "groupName")->setText(QStringLiteral("Distance"));
    // Each character of "1-2" is allowed by the key filter, so the text can be entered and has to
    // be caught at OK, when it is read as a number.
    Child<ZCGuiNumberEdit>(*dialog, "rangeFromSpin")->SetText(QStringLiteral("1-2"));
    m_ui.ExpectMessage(QStringLiteral("From"));
    dialog->OnOK();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Child<QLineEdit>(*dialog, "rangeFrom")->hasFocus());
    // The group name was changed in the form as well, so equal text also shows that the name is
    // not written before the range has been checked.
    EXPECT_EQ(Saved(), before);
}

TEST_F(ModifierGroupDlgTest, OkAddsRenamesAndRemovesValuesAndKeepsInactiveOnes)
{
    Scheme().SetInactive(23, true);
    auto dialog = Nominal(19);
    EXPECT_EQ(dialog->GetValueNames(), (QStringList{"Blocks", "Doll", "Ball"})) << "inactive not listed";
    // The blanks are trimmed, and value 21 is renamed in place, so it keeps its position between
    // its neighbours.
    EditValue(*dialog, 1, QStringLiteral(" Puppet "));
    dialog->GetValuesList().setCurrentCell(2, kValue);
    dialog->OnDeleteValues();
    // Ends any edit that is still open before the last row is looked up.
    dialog->GetValuesList().CommitOpenEdit();
    const int last = dialog->GetValuesList().rowCount() - 1;
    EditValue(*dialog, last, QStringLiteral("Car"));
    // The row count is read again because the first Car has added a row. Both rows say Car: OK
    // adds the first, reports the second, and still closes.
    EditValue(*dialog, dialog->GetValuesList().rowCount() - 1, QStringLiteral("Car"));
    m_ui.ExpectWarning(102).Accept();
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Ball is gone after the accepted question. The inactive Book was not listed but is kept, and
    // the new value follows it.
    EXPECT_EQ(ValueNames(19), (QStringList{"Blocks", "Puppet", "Book", "Car"}));
    EXPECT_TRUE(Scheme().IsElementInactive(23));
    const std::vector<unsigned> reported = m_errors->ReportedIds();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), 0xA02B2E1Bu), 1) << "the repeated Car, once";
}

TEST_F(ModifierGroupDlgTest, DecliningTheDeletionLeavesTheSchemeAndTheList)
{
    const QString before = Saved();
    auto dialog = Nominal(19);
    EditValue(*dialog, 0, QStringLiteral("Bricks"));
    dialog->GetValuesList().setCurrentCell(3, kValue);
    dialog->OnDeleteValues();
    dialog->GetValuesList().CommitOpenEdit();
    // The question comes before the first write, so declining it also holds back the rename to
    // Bricks. The list keeps both edits for another try.
    m_ui.ExpectWarning(102).Decline();
    dialog->OnOK();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(dialog->GetValueNames(), (QStringList{"Bricks", "Doll", "Ball"}));
}

TEST_F(ModifierGroupDlgTest, NumericOkWritesRangeOrValuesAlwaysRequiredWithAKeyCode)
{
    // Both are cleared first to show that OK sets them itself: a numeric group becomes required
    // again and gets a key code.
    Scheme().SetAttribRequired(24, false);
    Scheme().SetElementStartCode(24, L"");
    auto range = Numeric(24);
    Child<ZCGuiNumberEdit>(*range, "rangeFromSpin")->SetText(QStringLiteral("10"));
    // The comma is read as a decimal point. Neither field is left, so OK has to settle the range:
    // To stays at 5.5, and From, being larger, moves to 4.5.
    Child<ZCGuiNumberEdit>(*range, "rangeToSpin")->SetText(QStringLiteral("5,5"));
    range->OnOK();
    EXPECT_EQ(range->result(), QDialog::Accepted);
    const ZRCCssAttribute* distance = Scheme().GetAttribute(24);
    EXPECT_FLOAT_EQ(distance->GetRangeTo(), 5.5f);
    EXPECT_FLOAT_EQ(distance->GetRangeFrom(), 4.5f) << "from = to - 1";
    EXPECT_TRUE(Scheme().IsAttribRequired(24));
    EXPECT_FALSE(distance->GetStartCode().empty()) << "the proposed key code";

    const long loudness = NumericWithValues();
    auto values = Numeric(loudness);
    // Row 2 is the empty row after the two values. The typed 4 is stored as 4.0 for precision 1,
    // while the untouched 1 keeps its text.
    EditValue(*values, 2, QStringLiteral("4"));
    values->OnOK();
    EXPECT_EQ(ValueNames(loudness), (QStringList{"1", "2.5", "4.0"}));
    // To a range: the values go, after the question.
    auto toRange = Numeric(loudness);
    Child<QComboBox>(*toRange, "valuesOrRange")->setCurrentIndex(1);
    // Index 1 is the range. The two typed values and the added one would be lost, so the same
    // question as for deleted values is asked.
    m_ui.ExpectWarning(102).Accept();
    toRange->OnOK();
    EXPECT_EQ(toRange->result(), QDialog::Accepted);
    EXPECT_TRUE(ValueNames(loudness).isEmpty());
    EXPECT_FALSE(Scheme().CanHoldAttribValues(loudness));
}

TEST_F(ModifierGroupDlgTest, LinksFollowTheTreeAndErrorsBlockOnlyWhenAsked)
{
    Scheme().AddNewConnection(16, 19);
    auto dialog = Nominal(19);
    ZRCCdsCheckedTreeCtrl& tree = dialog->GetBehaviorsTree();
    EXPECT_EQ(tree.GetCheck(tree.FindItemByValue(16), 1), ECheck::Checked);
    // One link is taken away and one added in the same OK, which shows that the tree is applied in
    // both directions.
    tree.SetCheck(tree.FindItemByValue(16), ECheck::Unchecked, 1);
    tree.SetCheck(tree.FindItemByValue(9), ECheck::Checked, 1);
    dialog->OnOK();
    EXPECT_FALSE(Scheme().HasConnection(16, 19));
    EXPECT_TRUE(Scheme().HasConnection(9, 19));

    // A predefined group without values is an error of the group.
    const long empty = Doc().AddNewGroup(Css::Modifier);
    // The last argument asks the dialog to stay open on errors. The same group opened with false
    // closes below, although it still has no values.
    auto blocked = Open<ZRCCdsAddNewNominalModGroupDlg>(empty, 0, -1, true, true);
    Child<QLineEdit>(*blocked, "groupName")->setText(QStringLiteral("Mood"));
    blocked->OnOK();
    EXPECT_TRUE(blocked->isVisible());
    const std::vector<unsigned> reported = m_errors->ReportedIds();
    EXPECT_NE(std::find(reported.begin(), reported.end(), 0xE02B3253u), reported.end());
    EXPECT_TRUE(Scheme().IsAttribMutExclusive(empty)) << "the flags are written all the same";
    auto closes = Open<ZRCCdsAddNewNominalModGroupDlg>(empty, 0, -1, true, false);
    Child<QLineEdit>(*closes, "groupName")->setText(QStringLiteral("Mood"));
    closes->OnOK();
    EXPECT_EQ(closes->result(), QDialog::Accepted);
}

TEST_F(ModifierGroupDlgTest, ANameUsedInAnotherGroupIsCreatedAndCancelWritesNothing)
{
    const long other = Doc().AddNewGroup(Css::Modifier);
    auto dialog = Nominal(other, 0);
    Child<QLineEdit>(*dialog, "groupName")->setText(QStringLiteral("Colour"));
    // Ball already exists as value 22 of group 19, so this checks that names are compared within
    // their own group.
    EditValue(*dialog, 0, QStringLiteral("Ball"));
    dialog->OnOK();
    EXPECT_EQ(ValueNames(other), QStringList{"Ball"}) << "a value of another group does not stand in the way";

    // Taken after the first dialog has written its group, so the comparison covers the cancelled
    // dialog alone.
    const QString before = Saved();
    auto cancelled = Nominal(19);
    EditValue(*cancelled, 0, QStringLiteral("Bricks"));
    cancelled->GetBehaviorsTree().SetCheck(cancelled->GetBehaviorsTree().FindItemByValue(9), ECheck::Checked,
                                           1);
    Child<QPushButton>(*cancelled, "cancelButton")->click();
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(Saved(), before);
}

TEST_F(ModifierGroupDlgTest, DecliningTheSwitchToNumericPutsTheRadiosBack)
{
    const long loudness = NumericWithValues();
    auto dialog = Numeric(loudness);
    Child<QRadioButton>(*dialog, "nominalValues")->click();
    EXPECT_FALSE(dialog->GetValuesList().IsNumericMode());
    // The click has already moved the radio by the time the question appears. Declining must
    // therefore move it back and leave the list in its nominal mode.
    m_ui.ExpectWarning(105).Decline();
    Child<QRadioButton>(*dialog, "numericValues")->click();
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "nominalValues")->isChecked());
    EXPECT_FALSE(dialog->GetValuesList().IsNumericMode());
    m_ui.ExpectWarning(105).Accept();
    Child<QRadioButton>(*dialog, "numericValues")->click();
    EXPECT_TRUE(dialog->GetValuesList().IsNumericMode());
}

TEST_F(ModifierGroupDlgTest, TheLauncherEditsAGroupInItsDialog)
{
    ZRCCdsDialogLauncherImpl launcher;
    ZRCCdsDialogLauncher* previous = ZRCCdsDialogLauncher::Install(&launcher);
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNumericModGroupDlg"), [](QDialog& dialog) {
        EXPECT_TRUE(static_cast<ZRCCdsAddNewNumericModGroupDlg&>(dialog).IsRangeMode());
        return static_cast<int>(QDialog::Rejected);
    });
    // The third argument selects the numeric dialog when true and the nominal one when false. The
    // return value follows the dialog result, as the rejected and the accepted run show.
    EXPECT_FALSE(launcher.EditModifierGroup(Doc(), 24, true, nullptr));
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNominalModGroupDlg"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        return dialog.result();
    });
    EXPECT_TRUE(launcher.EditModifierGroup(Doc(), 19, false, nullptr));
    // Must happen before the launcher on the stack goes out of scope.
    ZRCCdsDialogLauncher::Install(previous);
}

TEST_F(ModifierGroupDlgTest, Look)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/cds-dialogs");
    QDir().mkpath(folder);
    const auto save = [&folder](QWidget& window, const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + u'/' + name + QStringLiteral(".png")));
    };
    for (const int method : {1, 2, 3}) {
        // Set before the dialogs open, so that each picture shows the form for its sampling
        // method. The suffix keeps the rounds from overwriting each other.
        Scheme().SetSamplingMethod(method);
        const QString suffix = QStringLiteral("-method%1").arg(method);
        auto nominalNew = Open<ZRCCdsAddNewNominalModGroupDlg>(Doc().AddNewGroup(Css::Modifier), 0, -1, true);
        save(*nominalNew, QStringLiteral("modifier-nominal-new") + suffix);
        auto nominalEdit = Nominal(19);
        save(*nominalEdit, QStringLiteral("modifier-nominal-edit") + suffix);
        auto range = Numeric(24);
        save(*range, QStringLiteral("modifier-numeric-range") + suffix);
        // Each round adds its own group here, and the scheme grows from picture to picture.
        auto forBehavior = Open<ZRCCdsAddNewNumericModGroupDlg>(NumericWithValues(), 2, 14, true);
        save(*forBehavior, QStringLiteral("modifier-numeric-values-for-behavior") + suffix);
    }
}

} // namespace
