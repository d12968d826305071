#pragma once

// Test support for the three element panes: a document over a real coding scheme shown by one pane of a
// given class inside a frame, and a fixture that opens them on the example scheme.
#include "ViewTestSupport.h"
#include "gui/ZCTgcPaintContext.h"
#include "services/ZRCGuiColorRef.h"
#include "views/ZRCCdsDialogLauncher.h"

#include <QColor>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PaneDocument
{
    using Factory = std::function<ZRCCdsTreeGridView*(ZCGuiDocument*, QWidget*)>;

    PaneDocument(std::unique_ptr<CssCodingScheme> scheme, const Factory& create);
    ~PaneDocument();

    std::unique_ptr<CssCodingScheme> scheme;
    ViewTestAppStorage storage;
    std::unique_ptr<ZRCCdsDoc> doc;
    std::unique_ptr<ZRCGuiComponentFrameWnd> frame;
    ViewTestPropertiesPanel* properties = nullptr;
    ZRCCdsTreeGridView* view = nullptr;
};

// Records which launcher dialog a pane asked for.
class RecordingLauncher : public ZRCCdsDialogLauncher
{
public:
    RecordingLauncher() : m_previous(Install(this)) {}
    ~RecordingLauncher() override { Install(m_previous); }

    bool EditBehaviorGroup(ZRCCdsDoc&, long groupId, bool offerExhaustive, bool instantaneous,
                           QWidget*) override
    {
        calls.push_back("behavior group " + std::to_string(groupId) + (offerExhaustive ? " exhaustive" : "") +
                        (instantaneous ? " instantaneous" : ""));
        return answer;
    }
    bool EditModifierGroup(ZRCCdsDoc&, long groupId, bool numeric, QWidget*) override
    {
        calls.push_back((numeric ? "numeric group " : "nominal group ") + std::to_string(groupId));
        return answer;
    }
    bool AssignModifiers(ZRCCdsDoc&, long behaviorId, QWidget*) override
    {
        calls.push_back("assign modifiers " + std::to_string(behaviorId));
        return answer;
    }
    bool AssignRestrictions(ZRCCdsDoc&, QWidget*) override
    {
        calls.push_back("assign restrictions");
        return answer;
    }
    bool NewBehaviorGroup(ZRCCdsDoc&, long groupId, bool, bool, bool, QWidget*) override
    {
        calls.push_back("new behavior group " + std::to_string(groupId));
        return answer;
    }
    bool NewModifierGroup(ZRCCdsDoc&, long groupId, bool numeric, bool, int, long, bool& backLinkUsed,
                          QWidget*) override
    {
        calls.push_back((numeric ? "new numeric group " : "new nominal group ") + std::to_string(groupId));
        backLinkUsed = false;
        return answer;
    }
    bool NewElementWizard(ZRCCdsWizardRoom, bool&, std::vector<std::int32_t>&,
                          WizardElementRecordMap&) override
    {
        calls.push_back("wizard");
        return false;
    }

    std::vector<std::string> calls;
    bool answer = true;

private:
    ZRCCdsDialogLauncher* m_previous;
};

// A pane of class View whose text colours the tests may pick.
template <class View> class TextColourProbe : public View
{
public:
    using View::View;

    // Stands for the row's own background, so that a test sees whether the pane put another behind the text.
    static QColor RowBackground() { return QColor(Qt::magenta); }

    // What the pane picks for the text of the cell (row, column).
    ZCTgcPaintContext Pick(QTreeWidgetItem* row, int column, bool selected = false)
    {
        ZCTgcPaintContext pc;
        pc.row = row;
        pc.column = column;
        pc.selected = selected;
        pc.itemBackground = RowBackground();
        View::PickTextColors(pc);
        return pc;
    }

    // The rule the panes share: an active plain row gets the plain row background behind its text; the same
    // row selected, a group row and an inactive row keep the row's own.
    void ExpectPlainBackgroundOnlyBehindActivePlainRows(QTreeWidgetItem* plain, QTreeWidgetItem* group,
                                                        QTreeWidgetItem* inactive)
    {
        ASSERT_TRUE(plain && group && inactive);
        const int name = ZRCCdsTreeGridView::ColumnName;
        EXPECT_EQ(Pick(plain, name).textBackground, ZRCGuiColorRef::ToQColor(0xFCFCFC)) << "active plain row";
        EXPECT_EQ(Pick(plain, name, true).textBackground, RowBackground()) << "selected";
        EXPECT_EQ(Pick(group, name).textBackground, RowBackground()) << "group";
        EXPECT_EQ(Pick(inactive, name).textBackground, RowBackground()) << "inactive";
    }
};

class PaneFixture : public ViewFixture
{
protected:
    void TearDown() override;

    // Opens the example scheme in a new document shown by a pane of class View; the pane has had its
    // initial update with the sampling method set before.
    template <class View> View& OpenPane(int samplingMethod = 3)
    {
        std::unique_ptr<CssCodingScheme> scheme = LoadExample();
        scheme->SetSamplingMethod(samplingMethod);
        // The panes read the scheme's method: observation settings out of step with it change nothing.
        m_observation->SetSamplingMethod(samplingMethod == Css::SamplingBoth ? Css::SamplingContinuous
                                                                             : Css::SamplingBoth);
        m_panes.push_back(
            std::make_unique<PaneDocument>(std::move(scheme), [](ZCGuiDocument* document, QWidget* parent) {
                return new View(document, parent);
            }));
        ShowPane(*m_panes.back());
        return static_cast<View&>(*m_panes.back()->view);
    }

    PaneDocument& Pane() const { return *m_panes.back(); }
    ZCTgcTreeGridView& PaneGrid() const { return m_panes.back()->view->GetTreeGrid(); }
    CssCodingScheme& PaneScheme() const { return *m_panes.back()->scheme; }
    QTreeWidgetItem* PaneRow(long id) const { return PaneGrid().FindItemByData(static_cast<qint32>(id)); }
    // The shown columns' ids in display order.
    std::vector<int> ShownColumns() const;
    // Renders the pane offscreen into path.
    void RenderPane(const QString& path);

    RecordingLauncher m_launcher;
    std::vector<std::unique_ptr<PaneDocument>> m_panes;

private:
    static void ShowPane(PaneDocument& pane);
};
