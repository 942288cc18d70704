#include "framework/gui/windows/AboutWindow.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/processor/SoftwareDesignation.h"

namespace
{
const juce::Colour ink{0xFF1E1F22};
const juce::Colour quietInk{0xFF4A4C50};
const juce::Colour accentLine{0xFFF2A23A};
} // namespace

AboutWindow::AboutWindow(const SoftwareDesignation& designation, const juce::String& vendor)
    : identity(designation), vendorName(vendor)
{
    setTitle("About " + identity.getProductName());
    setSize(initialWidth, initialHeight);
}

juce::Font AboutWindow::font(float height, bool bold) const
{
    if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        return lookAndFeel->getFont(height, bold);
    return EmbeddedFonts::tahoma(height, bold);
}

juce::String AboutWindow::getVersionLine() const
{
    return "Version " + identity.getVersionString();
}

juce::String AboutWindow::getFormatLine() const
{
    return identity.getPluginFormat() + " " + identity.getPlatform();
}

juce::String AboutWindow::getBuildLine() const
{
    return identity.getBuildString() + "; " + identity.getReleaseDate();
}

juce::String AboutWindow::getCopyrightLine() const
{
    // The last year is the release date's text before its first hyphen; with no hyphen it is the
    // whole date.
    const auto lastYear = identity.getReleaseDate().upToFirstOccurrenceOf("-", false, false);
    const auto firstYear = identity.getFirstYear();
    // When the release year is empty or equals the first year, one year is shown. Otherwise the
    // line shows a first-year-hyphen-last-year range.
    const auto years = lastYear.isEmpty() || lastYear == firstYear ? firstYear : firstYear + "-" + lastYear;
    return juce::String(juce::CharPointer_UTF8("\xc2\xa9 ")) + years + " " + vendorName;
}

juce::StringArray AboutWindow::getLines() const
{
    return {identity.getProductName().toUpperCase(),
            identity.getDescription(),
            getVersionLine(),
            getFormatLine(),
            getBuildLine(),
            getCopyrightLine(),
            technologyNotice};
}

void AboutWindow::paint(juce::Graphics& g)
{
    WindowComponent::paint(g);
    auto area = getContentArea().reduced(8, 4);

    // Identity at the left, release at the right, on the same two lines.
    auto header = area.removeFromTop(54);
    // The header's right half holds the release details, and the left half keeps the name and
    // description.
    auto release = header.removeFromRight(header.getWidth() / 2);
    const auto nameRow = header.removeFromTop(22);
    g.setColour(ink);
    g.setFont(font(17.0f, true));
    g.drawText(identity.getProductName().toUpperCase(), nameRow, juce::Justification::centredLeft, true);
    g.setColour(quietInk);
    g.setFont(font(15.0f, true));
    g.drawText(identity.getDescription(), header.withTrimmedTop(8).removeFromTop(20),
               juce::Justification::centredLeft, true);

    auto versionRow = release.removeFromTop(22);
    g.setColour(ink);
    g.setFont(font(14.0f));
    // The format line is measured first and placed at the far right. The version is then drawn
    // right-aligned into what remains, 8 pixels short of it, so the two never overlap. The extra 2
    // pixels absorb rounding.
    const auto formatWidth = juce::roundToInt(font(14.0f).getStringWidthFloat(getFormatLine())) + 2;
    g.drawText(getFormatLine(), versionRow.removeFromRight(formatWidth), juce::Justification::centredRight,
               false);
    g.setFont(font(15.0f, true));
    g.drawText(getVersionLine(), versionRow.withTrimmedRight(8), juce::Justification::centredRight, true);
    g.setColour(quietInk);
    g.setFont(font(12.0f));
    g.drawText(getBuildLine(), release.withTrimmedTop(8).removeFromTop(20), juce::Justification::centredRight,
               true);

    g.setColour(accentLine);
    // Takes 2 pixels off the top of the area, even though only the first 64 pixels of width are
    // painted.
    g.fillRect(area.removeFromTop(2).withWidth(64));

    // What is left between the accent bar and the footer stays empty.
    auto footer = area.removeFromBottom(36);
    g.setColour(ink);
    g.setFont(font(12.0f));
    g.drawText(getCopyrightLine(), footer.removeFromTop(18), juce::Justification::centred, true);
    g.setColour(quietInk);
    g.drawText(technologyNotice, footer, juce::Justification::centred, true);
}
