// The element panes are created by class name once registered.
#include "views/ZRCCdsViewRegistry.h"

#include "PaneTestSupport.h"
#include "framework/ZCGuiClassFactory.h"
#include "views/ZRCCdsAttributesView.h"
#include "views/ZRCCdsBehaviorsView.h"
#include "views/ZRCCdsSubjectsView.h"

#include <memory>

// Asks the class factory for each pane by its name as text and checks that the element kind fits.
// Registration has to come first, because the factory finds the classes by the names registered
// there.
TEST(ZRCCdsViewRegistry, CreatesEachPaneByItsClassName)
{
    ZRCCdsRegisterViews();
    struct Case
    {
        const char* name;
        Css::ZRCssElemType kind;
    };
    for (const Case& c :
         {Case{"ZRCCdsSubjectsView", Css::Subject}, Case{"ZRCCdsBehaviorsView", Css::Behavior},
          Case{"ZRCCdsAttributesView", Css::Modifier}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZCGuiView> view(
            ZCGuiClassFactory::CreateView(QString::fromLatin1(c.name), nullptr, nullptr));
        // Null here means that the name is unknown or belongs to another sort of view.
        auto* pane = dynamic_cast<ZRCCdsTreeGridView*>(view.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetElementKind(), c.kind);
    }
}
