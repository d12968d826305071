#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

class ZCGuiDocument;
class ZCGuiView;

// Creates frames and views by class name, so that a document template or a split layout can name the
// classes it holds. A class is registered under its Qt class name (it must carry Q_OBJECT) and created
// with (document, parent) when it has such a constructor, otherwise with (parent).
class ZCGuiClassFactory
{
public:
    using Creator = std::function<QWidget*(ZCGuiDocument* document, QWidget* parent)>;

    template <class T> static void Register()
    {
        static_assert(std::is_base_of_v<QWidget, T>, "only widgets are created by name");
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "classes created by name carry Q_OBJECT");
        Register(QString::fromLatin1(T::staticMetaObject.className()),
                 [](ZCGuiDocument* document, QWidget* parent) -> QWidget* {
                     if constexpr (std::is_constructible_v<T, ZCGuiDocument*, QWidget*>) {
                         return new T(document, parent);
                     } else {
                         return new T(parent);
                     }
                 });
    }
    template <class T> static void Unregister()
    {
        Unregister(QString::fromLatin1(T::staticMetaObject.className()));
    }

    // Registering a name again replaces its creator.
    static void Register(const QString& className, Creator creator);
    static void Unregister(const QString& className);
    static bool IsRegistered(const QString& className);

    // A new widget of the class, or null when the name is not registered.
    static QWidget* Create(const QString& className, ZCGuiDocument* document, QWidget* parent);
    // As Create, for a view: null (and nothing left behind) when the class is not a ZCGuiView. The view is
    // attached to document even when its constructor takes no document.
    static ZCGuiView* CreateView(const QString& className, ZCGuiDocument* document, QWidget* parent);
};
