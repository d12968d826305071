/*
 * Maps class names to functions that build widgets: registration fills the map and Create looks a
 * name up in it. CreateView builds on Create, then narrows the result to a view and ties it to the
 * document.
 */
#include "ZCGuiClassFactory.h"

#include "ZCGuiDocument.h"
#include "ZCGuiView.h"

#include <map>

namespace {

std::map<QString, ZCGuiClassFactory::Creator>& Creators()
{
    static std::map<QString, ZCGuiClassFactory::Creator> creators;
    return creators;
}

} // namespace

void ZCGuiClassFactory::Register(const QString& className, Creator creator)
{
    Creators()[className] = std::move(creator);
}

void ZCGuiClassFactory::Unregister(const QString& className)
{
    Creators().erase(className);
}

bool ZCGuiClassFactory::IsRegistered(const QString& className)
{
    return Creators().count(className) != 0;
}

QWidget* ZCGuiClassFactory::Create(const QString& className, ZCGuiDocument* document, QWidget* parent)
{
    const auto found = Creators().find(className);
    if (found == Creators().end()) {
        return nullptr;
    }
    return found->second(document, parent);
}

ZCGuiView* ZCGuiClassFactory::CreateView(const QString& className, ZCGuiDocument* document, QWidget* parent)
{
    QWidget* widget = Create(className, document, parent);
    auto* view = qobject_cast<ZCGuiView*>(widget);
    // Null either because the name is unknown or because the widget is no view; deleting a null
    // pointer is harmless.
    if (!view) {
        delete widget;
        return nullptr;
    }
    if (document) {
        // Does nothing when the view's constructor has already attached it to this document.
        document->AddView(view);
    }
    return view;
}
