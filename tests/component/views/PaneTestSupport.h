#pragma once

// Test support for the three element panes: a document over a real coding scheme shown by one pane of a
// given class inside a frame, and a fixture that opens them on the example scheme.
#include "ViewTestSupport.h"
#include "views/ZRCCdsDialogLauncher.h"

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

    std::vector<std::string> calls;
    bool answer = true;

private:
    ZRCCdsDialogLauncher* m_previous;
};

class PaneFixture : public ViewFixture
{
protected:
    void TearDown() override;

    // Opens the example scheme in a new document shown by a pane of class View; the pane has had its
    // initial update with the sampling method set before.
    template <class View> View& OpenPane(int samplingMethod = 3)
    {
        m_observation->SetSamplingMethod(samplingMethod);
        m_panes.push_back(
            std::make_unique<PaneDocument>(LoadExample(), [](ZCGuiDocument* document, QWidget* parent) {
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
