/*
 * Tests the pseudo-modal alert window. A yes/no question reports each answer to its caller, while
 * the close button reports nothing. A message wider than the minimum width makes the window wider.
 */
#include "SkinTestSupport.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/gui/windows/AlertWindow.h"

namespace
{
// A visible 640 by 400 host for pseudo-modal windows.
struct TestDesktop : juce::Component, PseudoModalComponent::Desktop
{
    TestDesktop()
    {
        setBounds(0, 0, 640, 400);
        setVisible(true);
    }
};

struct RecordingCaller : Q42::AlertWindow::Caller
{
    std::vector<int> results;
    // Records every reported result in order, so the test can check both which results came and
    // how many.
    void alertWindowClosed(Q42::AlertWindow*, int result) override { results.push_back(result); }
};
} // namespace

TEST(AlertWindow, YesNoQuestionAnswersThroughItsButtonsAndTheCloseButtonTellsNobody)
{
    TestDesktop desktop;
    RecordingCaller caller;
    auto question = Q42::AlertWindow::createYesNoQuestion("Kolvrane", "Clear?", &caller);
    ASSERT_EQ(question->getNumButtons(), 2);
    EXPECT_EQ(question->getButton(0)->getButtonText(), "Yes");
    EXPECT_EQ(question->getButton(1)->getButtonText(), "No");
    EXPECT_EQ(question->getTitle(), "Kolvrane");
    // A short question stays at the window's minimum; the buttons sit at the bottom right.
    EXPECT_EQ(question->getBounds().getWidth(), 250);
    EXPECT_EQ(question->getBounds().getHeight(), 120);
    const auto content = question->getContentArea();
    // The No button's right edge lines up with the content area's right edge, and the message area
    // ends 10 pixels above the buttons.
    EXPECT_EQ(question->getButton(1)->getScreenBounds().getRight() - question->getScreenX(),
              content.getRight());
    EXPECT_EQ(question->getMessageArea().getBottom(),
              content.getBottom() - question->getButton(0)->getHeight() - 10);

    desktop.addChildComponent(*question);
    // Each click hides the window, so it is shown again before the next click. Yes reports 1 and
    // No reports 0.
    for (const int button : {0, 1})
    {
        question->showCentred();
        ASSERT_TRUE(question->isShown());
        question->getButton(button)->triggerClick();
        runMessageLoop();
        EXPECT_FALSE(question->isShown());
    }
    EXPECT_EQ(caller.results, (std::vector<int>{1, 0}));

    question->showCentred();
    // Closing through the close button hides the window without calling the caller.
    question->getCloseButton().triggerClick();
    runMessageLoop();
    EXPECT_FALSE(question->isShown());
    EXPECT_EQ(caller.results.size(), 2u);
}

TEST(AlertWindow, ALongMessageMakesTheWindowAsWideAsTheMessage)
{
    DefaultLookAndFeel lookAndFeel;
    Q42::AlertWindow window;
    window.setLookAndFeel(&lookAndFeel);
    const juce::String message =
        "Do you really want to clear all assignations and every other thing you made today?";
    window.setMessage(message);
    window.addButton("Yes", 1);
    const int messageWidth =
        static_cast<int>(std::ceil(lookAndFeel.getDefaultFont().getStringWidthFloat(message)));
    // Checks that the message is wider than the 250-pixel minimum, so the test really exercises
    // the widening.
    EXPECT_GT(messageWidth, 250);
    // The window is the rounded-up message width plus 16, and the height stays at the 120 minimum.
    EXPECT_EQ(window.getWidth(), messageWidth + 16);
    EXPECT_EQ(window.getContentArea().getWidth(), messageWidth);
    EXPECT_EQ(window.getHeight(), 120);
    window.setLookAndFeel(nullptr);
}
