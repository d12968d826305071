#pragma once

#include "framework/ZCGuiCmdUI.h"
#include "framework/ZCGuiDocument.h"
#include "framework/ZCGuiView.h"
#include "framework/ZRCGuiComponentFrameWnd.h"

#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

// What the test views saw, in order: "name:update:hint", "name:initial", "name:activate", ...
using EventLog = std::vector<std::string>;

// A view that writes every callback into a shared log and can run an action from inside OnUpdate.
class LoggingView : public ZCGuiView
{
    Q_OBJECT

public:
    LoggingView(ZCGuiDocument* document, QWidget* parent, EventLog* log, std::string name)
        : ZCGuiView(document, parent), m_log(log), m_name(std::move(name))
    {
    }

    void OnInitialUpdate() override { Log("initial"); }
    void OnUpdate(ZCGuiView*, long hint, QObject*) override
    {
        Log("update:" + std::to_string(hint));
        if (onUpdate) {
            onUpdate(hint);
        }
    }
    void OnActivateView(bool activate, ZCGuiView*, ZCGuiView*) override
    {
        Log(activate ? "activate" : "deactivate");
    }
    bool OnCommand(unsigned id) override
    {
        if (id != handledCommand) {
            return false;
        }
        Log("command:" + std::to_string(id));
        return true;
    }
    bool OnCommandUI(ZCGuiCmdUI& cmdUI) override
    {
        if (cmdUI.GetID() != handledCommand) {
            return false;
        }
        cmdUI.Enable(true);
        cmdUI.SetCheck(1);
        return true;
    }

    std::function<void(long hint)> onUpdate;
    unsigned handledCommand = 0;

private:
    void Log(const std::string& what)
    {
        if (m_log) {
            m_log->push_back(m_name + ":" + what);
        }
    }

    EventLog* m_log;
    std::string m_name;
};

// The log that the factory-created test views below write to.
inline EventLog& FactoryLog()
{
    static EventLog log;
    return log;
}

// A view created by name with (document, parent); it holds two child views, like a split view.
class TestSplitView : public ZCGuiView
{
    Q_OBJECT

public:
    TestSplitView(ZCGuiDocument* document, QWidget* parent) : ZCGuiView(document, parent)
    {
        auto* layout = new QVBoxLayout(this);
        left = new LoggingView(document, this, &FactoryLog(), "left");
        right = new LoggingView(document, this, &FactoryLog(), "right");
        layout->addWidget(left);
        layout->addWidget(right);
    }

    void OnInitialUpdate() override { FactoryLog().push_back("split:initial"); }
    void OnActivateView(bool activate, ZCGuiView*, ZCGuiView*) override
    {
        FactoryLog().push_back(activate ? "split:activate" : "split:deactivate");
    }

    LoggingView* left = nullptr;
    LoggingView* right = nullptr;
};

// A derived split view, to show that views are found by the name of a base class too.
class TestDerivedSplitView : public TestSplitView
{
    Q_OBJECT

public:
    using TestSplitView::TestSplitView;
};

// A view with only a (parent) constructor.
class TestPlainView : public ZCGuiView
{
    Q_OBJECT

public:
    explicit TestPlainView(QWidget* parent) : ZCGuiView(nullptr, parent) {}
};

class TestFrame : public ZRCGuiComponentFrameWnd
{
    Q_OBJECT

public:
    explicit TestFrame(QWidget* parent) : ZRCGuiComponentFrameWnd(4711, parent) {}
};
