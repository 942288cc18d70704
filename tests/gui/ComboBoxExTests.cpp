/*
 * Tests a combo box whose popup menu opens inside a pseudo-modal desktop. The menu opens below the
 * box over a covering window, and a mouse-up on an enabled item selects that item. A click outside
 * the menu, or escape, dismisses it with the selection unchanged. A free-standing popup menu flips
 * above an anchor near the bottom of the desktop and refuses an anchor outside any desktop.
 */
#include "SkinTestSupport.h"

#include "framework/gui/widgets/ComboBoxEx.h"

namespace
{
struct TestDesktop : juce::Component, PseudoModalComponent::Desktop
{
    TestDesktop()
    {
        setBounds(0, 0, 400, 300);
        setVisible(true);
    }
};

class ComboBoxExTest : public ::testing::Test
{
protected:
    // Item 3 is disabled and item 1 is selected without notification, so any later change can only
    // come from the menu.
    ComboBoxExTest()
    {
        desktop.addAndMakeVisible(box);
        box.setBounds(20, 30, 120, 22);
        box.addItem("Low", 1);
        box.addItem("Medium", 2);
        box.addItem("High", 3);
        box.setItemEnabled(3, false);
        box.setSelectedId(1, juce::dontSendNotification);
    }

    PopupMenuEx::PopupMenuComponent& open()
    {
        box.showPopup();
        EXPECT_NE(box.getShownMenu(), nullptr);
        return *box.getShownMenu();
    }

    void clickItem(PopupMenuEx::PopupMenuComponent& menu, int index)
    {
        auto& window = menu.getWindow();
        const auto centre = window.getItemArea(index).getCentre().toFloat();
        // A mouse-up at the item's centre picks the item. Running the message loop lets the menu
        // close.
        send(&juce::Component::mouseUp, window, mouseAt(window, centre, centre));
        runMessageLoop();
    }

    TestDesktop desktop;
    ComboBoxEx box;
};
} // namespace

TEST_F(ComboBoxExTest, OpensBelowTheBoxOverTheEditorAndAClickChoosesAnItem)
{
    auto& menu = open();
    EXPECT_EQ(menu.getCoveringWindow().getParentComponent(), &desktop);
    EXPECT_TRUE(menu.isShown());
    // The box ends at y 30 + 22 = 52, so the menu opens just below it.
    EXPECT_EQ(menu.getPosition(), juce::Point<int>(20, 52));
    EXPECT_EQ(menu.getWindow().getItemIndexAt(menu.getWindow().getItemArea(2).getCentre()), -1); // disabled

    clickItem(menu, 1);
    EXPECT_EQ(box.getSelectedId(), 2);
    EXPECT_FALSE(box.isMenuShown());
    EXPECT_EQ(desktop.getNumChildComponents(), 1); // the menu and its cover are gone
}

TEST_F(ComboBoxExTest, AClickBesideTheMenuOrEscapeDismissesIt)
{
    auto& menu = open();
    auto& cover = menu.getCoveringWindow();
    // As the library delivers it to the menu, which listens to its cover.
    menu.mouseDown(mouseAt(cover, {350.0f, 250.0f}, {350.0f, 250.0f}));
    runMessageLoop();
    EXPECT_FALSE(box.isMenuShown());
    EXPECT_EQ(box.getSelectedId(), 1);

    auto& again = open();
    // Escape is consumed and closes the menu without changing the selection.
    EXPECT_TRUE(again.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    runMessageLoop();
    EXPECT_FALSE(box.isMenuShown());
    EXPECT_EQ(box.getSelectedId(), 1);
}

TEST(PopupMenuEx, StaysInsideTheEditorAndNeedsOne)
{
    TestDesktop desktop;
    juce::Component anchor;
    desktop.addAndMakeVisible(anchor);
    anchor.setBounds(10, 280, 50, 20);
    PopupMenuEx menu;
    menu.addItem(1, "Load Map");
    menu.addSeparator();
    menu.addItem(2, "Save Map", true, true);
    int result = -1;
    auto* shown = menu.showAt(anchor, {0, 20}, [&](int id) { result = id; });
    ASSERT_NE(shown, nullptr);
    // Two 20-pixel item rows plus 7 and 4 pixels give 51. Opening below at 280 + 20 would reach
    // 351, past the bottom of the 300-pixel desktop, so the menu flips above.
    EXPECT_EQ(shown->getHeight(), 2 * 20 + 7 + 4);
    EXPECT_EQ(shown->getBottom(), 280); // flipped above the anchor
    // Finishing with 0 reports 0 to the callback once the message loop runs.
    shown->finish(0);
    runMessageLoop();
    EXPECT_EQ(result, 0);

    juce::Component loose;
    // An anchor that is not inside any desktop gets no menu.
    EXPECT_EQ(menu.showAt(loose, {0, 0}, [](int) {}), nullptr);
}
