#include "DocTestSupport.h"

#include "framework/ZCGuiClassFactory.h"
#include "framework/ZCGuiSharedMultiDocTemplate.h"
#include "framework/ZRCGuiDocViewManager.h"

#include <QHBoxLayout>
#include <gtest/gtest.h>

EventLog& DocLog()
{
    // Built on the first call and kept for the whole program, so events carry over from one test
    // to the next until a fixture clears the log.
    static EventLog log;
    return log;
}

void Log(const std::string& event)
{
    DocLog().push_back(event);
}

TestElementsArea::TestElementsArea(ZCGuiDocument* document, QWidget* parent) : ZCGuiView(document, parent)
{
    auto* layout = new QHBoxLayout(this);
    for (int kind = 1; kind <= 3; ++kind) {
        layout->addWidget(new TestElementsPane(document, this, kind));
    }
    layout->addWidget(new TestPropertiesPanel(document, this));
    layout->addWidget(new TestPropertiesHeader(document, this));
}

bool TestElementsArea::IsPaneHidden(Css::ZRCssElemType kind) const
{
    // An unknown kind counts as hidden, and GetPaneWidth gives it 0.0.
    return kind < 1 || kind > 3 || m_hidden[kind - 1];
}

void TestElementsArea::ShowPane(Css::ZRCssElemType kind, bool show)
{
    Log((show ? "show:" : "hide:") + std::to_string(kind));
    if (kind >= 1 && kind <= 3) {
        m_hidden[kind - 1] = !show;
    }
}

double TestElementsArea::GetPaneWidth(Css::ZRCssElemType kind) const
{
    return kind >= 1 && kind <= 3 ? m_width[kind - 1] : 0.0;
}

void TestElementsArea::SetPaneWidth(Css::ZRCssElemType kind, double fraction)
{
    // QString::number drops trailing zeros: 0.25 for kind 2 gives "width:2=0.25", where
    // std::to_string would give 0.250000.
    Log("width:" + std::to_string(kind) + "=" + QString::number(fraction).toStdString());
    if (kind >= 1 && kind <= 3) {
        m_width[kind - 1] = fraction;
    }
}

void TestElementsArea::SetWidths(double subjects, double behaviors, double modifiers)
{
    m_width = {subjects, behaviors, modifiers};
}

ScopedCdsFrameTemplate::ScopedCdsFrameTemplate()
{
    ZCGuiClassFactory::Register<TestCdsFrame>();
    ZCGuiClassFactory::Register<TestElementsArea>();
    const bool registered = ZRCGuiDocViewManager::Instance().RegisterDocTemplate(
        ZRCCdsDoc::kTemplateId,
        std::make_unique<ZCGuiSharedMultiDocTemplate>(11684, "TestCdsFrame", "TestElementsArea"));
    // An ASSERT cannot be used in a constructor, so a failure is recorded and the test runs on.
    EXPECT_TRUE(registered) << "another test left the coding-scheme template registered";
}

ScopedCdsFrameTemplate::~ScopedCdsFrameTemplate()
{
    ZRCGuiDocViewManager::Instance().UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
    ZCGuiClassFactory::Unregister<TestElementsArea>();
    ZCGuiClassFactory::Unregister<TestCdsFrame>();
}
