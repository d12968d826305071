#pragma once

#include "CssTypes.h"

// The element view of one pane (subjects, behaviors or modifiers), as the document uses it: the document
// finds it among its views and asks it to show, select and add elements.
class ZRICdsElementView
{
public:
    virtual ~ZRICdsElementView() = default;

    virtual Css::ZRCssElemType GetElementKind() const = 0;
    // Makes the document's element view of kind the frame's active view; false when it is not shown.
    virtual bool ActivateElementView(Css::ZRCssElemType kind) = 0;
    // Selects the element's row as the only selected row; false when no row shows it.
    virtual bool SelectElement(long id) = 0;
    // A new element next to the selection, with its name being edited. (Groups are added through their
    // dialogs: ZRCCdsDoc::AddNewBehaviorGroup, AddNewAttributeGroup.)
    virtual void InsertElementAtSelection() = 0;
    // The column chooser of the pane.
    virtual void OnChooseColumns() = 0;
};
