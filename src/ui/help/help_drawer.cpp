/*
 * Shows the modal Help & About drawer and lays out its scrolling content. HelpContent rebuilds two
 * flat lists in relayout: text items with their measured areas, and 1 px rule rectangles. It also
 * places its child buttons, and paint only reads those lists back. Typing in the search field runs
 * searchChanged, which builds the HelpIndex the first time it is needed and then relays the
 * content out as result rows with their matches marked. HelpDrawer owns a title-bar panel over a
 * viewport that holds the content. open records the focus, folds the chapters and starts a
 * timer-driven slide and fade; resized relays the content out only when the viewport's width
 * changes.
 */
#include "ui/help/help_drawer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "model/version.h"
#include "ui/header/ui_string.h"
#include "ui/help/help_texts.h"
#include "ui/help/how_it_works.h"
#include "ui/help/parameter_reference.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kMargin = 16;
constexpr float kRuleGap = 16;
constexpr int kSearchHeight = 32;
constexpr int kClearSize = 24;
constexpr int kChapterHeaderHeight = 32;
constexpr int kGroupHeaderHeight = 24;
constexpr float kChildIndent = 10;
constexpr int kLinkRowHeight = 32;
constexpr float kParagraphGap = 8;
constexpr float kCapPadding = 4;
constexpr float kCapGap = 3;
constexpr int kIconLinkSize = 36;
constexpr float kIconLinkIconSize = 18;

// Cubic ease-out: fast at first and flat at the end, e.g. t = 0.5 gives 1 - 0.125 = 0.875, and t =
// 1 gives 1.
float easeOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

}  // namespace

// Returning true for Escape consumes it, so the key never reaches HelpDrawer::keyPressed; onEscape
// chooses between emptying the field and closing the drawer.
bool HelpSearchField::keyPressed(const juce::KeyPress& key) {
  if (key != juce::KeyPress::escapeKey) return TextField::keyPressed(key);
  if (onEscape) onEscape();
  return true;
}

// One run of text at its place, in `fg` or `fg-soft`.
struct HelpContent::TextItem {
  juce::String text;
  juce::Font font;
  bool soft = false;
  // Multiplies the alpha of the fg or fg-soft colour when painted; the result rows' path line uses
  // 0.7.
  float alpha = 1;
  // Measured at layout time; paint draws into the same rectangle, so the wrap must match the
  // measurement.
  juce::Rectangle<float> area;
  // Drawn as a boxed key cap with its text centred, instead of wrapped text.
  bool keyCap = false;
  // Half-open [begin, end) indices into `text`, as used by substring and by the loop in
  // paintMarked.
  std::vector<std::pair<int, int>> marks;  // character ranges marked as search matches
};

namespace {

// Character ranges from the byte ranges of UTF-8 text.
std::vector<std::pair<int, int>> characterRanges(
    const std::string& text, const std::vector<std::pair<size_t, size_t>>& byteRanges) {
  // Counts the bytes before `byte` that are not UTF-8 continuation bytes (10xxxxxx), which gives
  // the character index; e.g. in "éa" (3 bytes), byte 2 maps to character 1. Offsets past the end
  // stop at the text's size.
  const auto characterAt = [&text](size_t byte) {
    int count = 0;
    for (size_t k = 0; k < byte && k < text.size(); ++k)
      if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++count;
    return count;
  };
  std::vector<std::pair<int, int>> ranges;
  for (const auto& [begin, end] : byteRanges)
    ranges.emplace_back(characterAt(begin), characterAt(end));
  return ranges;
}

// The text word-wrapped into `area`, and for each character the glyph that
// draws it (-1 for spaces dropped at a line's end).
juce::GlyphArrangement arrangeText(const juce::String& text, const juce::Font& font,
                                   juce::Rectangle<float> area,
                                   std::vector<int>* glyphOfCharacter) {
  juce::GlyphArrangement glyphs;
  // The first baseline sits one ascent below the area's top, so the top of the first line meets
  // area.getY().
  glyphs.addJustifiedText(font, text, area.getX(), area.getY() + font.getAscent(), area.getWidth(),
                          juce::Justification::left);
  // Walks characters and glyphs together, moving to the next glyph only on a match. In "ab cd"
  // wrapped after "ab" with the space dropped, the map is 0, 1, -1, 2, 3.
  if (glyphOfCharacter != nullptr) {
    glyphOfCharacter->assign(static_cast<size_t>(text.length()), -1);
    int glyph = 0;
    for (int c = 0; c < text.length() && glyph < glyphs.getNumGlyphs(); ++c)
      if (glyphs.getGlyph(glyph).getCharacter() == text[c])
        (*glyphOfCharacter)[static_cast<size_t>(c)] = glyph++;
  }
  return glyphs;
}

}  // namespace

// A chapter's header line: its title and a "›" that turns while open.
class HelpContent::ChapterHeader : public juce::Button {
 public:
  // Its toggle state is the chapter's open state; relayout reads it to decide whether to lay out
  // the chapter body.
  explicit ChapterHeader(std::string_view title) : juce::Button(uiString(title)) {
    setClickingTogglesState(true);
    setTitle(uiString(title));
    setWantsKeyboardFocus(true);
  }
  void paintButton(juce::Graphics& g, bool highlighted, bool) override {
    const Palette& palette = paletteOf(*this);
    // Under the pointer the title turns fg-soft, the reverse of GroupHeader.
    const auto colour = (highlighted ? palette.fgSoft : palette.fg).colour();
    g.setColour(colour);
    g.setFont(wideLabelFont(12, FontWeight::SemiBold));
    g.drawText(getButtonText().toUpperCase(), getLocalBounds(), juce::Justification::centredLeft,
               true);
    // Keeps the rotation below to the arrow only; the saved state comes back when the scope ends.
    juce::Graphics::ScopedSaveState state(g);
    const auto arrow = getLocalBounds().removeFromRight(16).toFloat();
    // A quarter turn about the arrow's centre while open, so the "›" points down.
    g.addTransform(
        juce::AffineTransform::rotation(getToggleState() ? juce::MathConstants<float>::halfPi : 0,
                                        arrow.getCentreX(), arrow.getCentreY()));
    g.setFont(monoFont(14));
    g.drawText(juce::String::fromUTF8("›"), arrow, juce::Justification::centred, false);
  }
};

// A reference group's header: its title, `fg-soft`, `fg` under the pointer.
class HelpContent::GroupHeader : public juce::Button {
 public:
  explicit GroupHeader(const std::string& title)
      : juce::Button(juce::String::fromUTF8(title.c_str())) {
    setClickingTogglesState(true);
    setTitle(getButtonText());
    setWantsKeyboardFocus(true);
  }
  void paintButton(juce::Graphics& g, bool highlighted, bool) override {
    const Palette& palette = paletteOf(*this);
    g.setColour((highlighted ? palette.fg : palette.fgSoft).colour());
    g.setFont(monoFont(10, FontWeight::SemiBold));
    g.drawText(getButtonText().toUpperCase(), getLocalBounds(), juce::Justification::centredLeft,
               true);
  }
};

// A link: its label at the left, "↗" at the right, `hover` fill under the pointer.
class HelpContent::LinkRow : public juce::Button {
 public:
  // `row` is held by reference, so the HelpLinkRow must outlive the button; the constructor passes
  // elements of kHelpLinkRows.
  explicit LinkRow(const HelpLinkRow& row) : juce::Button(uiString(row.label)), row(row) {
    setTitle(uiString(row.label));
  }
  void paintButton(juce::Graphics& g, bool highlighted, bool) override {
    const Palette& palette = paletteOf(*this);
    if (highlighted) g.fillAll(palette.hover.colour());
    auto area = getLocalBounds().reduced(6, 0);
    g.setFont(monoFont(12));
    g.setColour(palette.fgSoft.colour());
    // The mark takes the rightmost 16 px out of `area`, so the label below is drawn in what is
    // left and elided before it.
    g.drawText(uiString(kExternalMark), area.removeFromRight(16), juce::Justification::centred);
    g.setColour(palette.fg.colour());
    g.drawText(getButtonText(), area, juce::Justification::centredLeft, true);
  }
  const HelpLinkRow& row;
};

HelpContent::HelpContent(HelpLinks linkServices, KeyPlatform platform,
                         std::span<const ReferenceGroupSpec> referenceTable)
    : links(std::move(linkServices)),
      platform(platform),
      clearer(LineIcon::Close, uiString(kClearSearchName)) {
  // On failure the message is logged and handed to stopInterface, and construction still finishes
  // with whatever groups were built.
  ParameterReference built = parameterReference(referenceTable);
  if (built.failure) {
    juce::Logger::writeToLog(uiString(*built.failure));
    if (links.stopInterface) links.stopInterface(*built.failure);
  }
  reference = std::move(built.groups);

  search.setTitle(uiString(kSearchName));
  search.setFont(monoFont(12));
  search.setPlaceholder(uiString(kSearchPlaceholder), juce::Colours::grey);
  // Each edit re-runs the search and relays the content out at its current width.
  search.onTextChange = [this] { searchChanged(); };
  // The first Escape empties a field holding text; an Escape on an empty field closes the
  // enclosing HelpDrawer, if there is one.
  search.onEscape = [this] {
    if (!clearSearch())
      if (auto* drawer = findParentComponentOfClass<HelpDrawer>()) drawer->close();
  };
  addAndMakeVisible(search);
  clearer.setBorderless(true, 14);
  clearer.setTooltip(uiString(kClearSearchTooltip));
  clearer.onClick = [this] { clearSearch(); };
  // Added hidden; searchChanged shows it whenever the field holds any text.
  addChildComponent(clearer);

  for (std::string_view title : kHelpChapterTitles) {
    auto header = std::make_unique<ChapterHeader>(title);
    // The click has already flipped the toggle state, so relaying out at the current width adds or
    // removes the chapter's body.
    header->onClick = [this] { relayout(getWidth()); };
    addAndMakeVisible(*header);
    chapters.push_back(std::move(header));
  }
  for (const ReferenceGroup& group : reference) {
    auto header = std::make_unique<GroupHeader>(group.title);
    header->onClick = [this] { relayout(getWidth()); };
    addChildComponent(*header);
    groupHeaders.push_back(std::move(header));
  }
  for (const HelpLinkRow& row : kHelpLinkRows) {
    // An external link with no address set would open nothing: it is not shown.
    if (row.kind == HelpLinkKind::External && links.contactAddress.empty()) continue;
    auto link = std::make_unique<LinkRow>(row);
    // `row` is captured by reference to its kHelpLinkRows element; the document title is the
    // product name, " — " and the row's label.
    link->onClick = [this, &row] {
      if (row.kind == HelpLinkKind::External) {
        if (links.openExternal) links.openExternal(links.contactAddress);
      } else if (links.openDocument) {
        links.openDocument(row.target, std::string(kProductName) + " — " + std::string(row.label));
      }
    };
    addAndMakeVisible(*link);
    rows.push_back(std::move(link));
  }
  // The website and the community: icon links, shown only with an address set.
  for (const auto& [icon, name, address] :
       {std::tuple{LineIcon::Globe, kWebsiteLinkName, &links.websiteAddress},
        std::tuple{LineIcon::Chat, kCommunityLinkName, &links.communityAddress}}) {
    if (address->empty()) continue;
    auto button = std::make_unique<IconButton>(icon, uiString(name));
    button->setBorderless(true, kIconLinkIconSize);
    button->onClick = [this, address] {
      if (links.openExternal) links.openExternal(*address);
    };
    addAndMakeVisible(*button);
    icons.push_back(std::move(button));
  }
}

// Raw pointers into `icons`; they stay valid while this content exists.
std::vector<juce::Button*> HelpContent::iconLinks() {
  std::vector<juce::Button*> shown;
  for (auto& icon : icons) shown.push_back(icon.get());
  return shown;
}

HelpContent::~HelpContent() = default;

// at() throws std::out_of_range for an index past the end.
juce::Button& HelpContent::chapterHeader(size_t i) { return *chapters.at(i); }
size_t HelpContent::chapterCount() const { return chapters.size(); }
bool HelpContent::isChapterOpen(size_t i) const { return chapters.at(i)->getToggleState(); }
juce::Button& HelpContent::referenceGroupHeader(size_t i) { return *groupHeaders.at(i); }
size_t HelpContent::referenceGroupCount() const { return groupHeaders.size(); }

std::vector<juce::Button*> HelpContent::linkRows() {
  std::vector<juce::Button*> shown;
  for (auto& row : rows) shown.push_back(row.get());
  return shown;
}

// Follows queryTerms, not the raw text: text that yields no term lays out the chapters, not
// results.
bool HelpContent::isSearching() const { return !queryTerms(query).empty(); }

std::string HelpContent::resultsStatus() const { return helpResultsStatus(query, results.size()); }

// Returns false on an empty field, so the Escape handler knows to close the drawer instead.
bool HelpContent::clearSearch() {
  if (search.isEmpty()) return false;
  search.clear();
  searchChanged();
  return true;
}

// Flipped without notification, then laid out once for all headers; open calls this so each
// opening starts folded.
void HelpContent::closeChapters() {
  for (auto& chapter : chapters) chapter->setToggleState(false, juce::dontSendNotification);
  for (auto& group : groupHeaders) group->setToggleState(false, juce::dontSendNotification);
  relayout(getWidth());
}

void HelpContent::searchChanged() {
  query = search.getText().toStdString();
  results.clear();
  if (isSearching()) {
    // Built once, on the first non-blank query, from the how-it-works, shortcut and reference
    // entries; later queries reuse it.
    if (!index) {
      auto entries = howItWorksEntries(platform);
      for (HelpEntry& entry : shortcutEntries()) entries.push_back(std::move(entry));
      for (HelpEntry& entry : parameterReferenceEntries(reference))
        entries.push_back(std::move(entry));
      index = std::make_unique<HelpIndex>(std::move(entries), platform);
    }
    for (const HelpResult& result : index->search(query)) results.push_back(result.entry);
  }
  // Follows the field's text rather than isSearching, so text with no search term still shows the
  // clear button.
  clearer.setVisible(!search.isEmpty());
  relayout(getWidth());
}

// Measures the word-wrapped height with a TextLayout at `width` (at least 1), rounds it up, e.g.
// 29.3 to 30, and records the item; callers add the height to y.
float HelpContent::addText(juce::String text, juce::Font font, bool soft, float x, float y,
                           float width, float alpha) {
  juce::AttributedString attributed;
  attributed.setWordWrap(juce::AttributedString::byWord);
  attributed.append(text, font);
  juce::TextLayout layout;
  layout.createLayout(attributed, std::max(1.0f, width));
  const float height = std::ceil(layout.getHeight());
  // paint wraps the same text by word into this area, matching the measurement.
  items.push_back({text, font, soft, alpha, {x, y, width, height}, false, {}});
  return height;
}

float HelpContent::addMarkedText(const std::string& text, juce::Font font, bool soft, float x,
                                 float y, float width) {
  const juce::String shown = uiString(text);
  // Measures with the same glyph arrangement that paintMarked draws, so marks and height agree.
  const auto glyphs = arrangeText(shown, font, {x, y, width, 0}, nullptr);
  // At least one line: the glyph box's bottom below y, but never less than the font height, which
  // covers empty text.
  const float height =
      std::ceil(std::max(font.getHeight(), glyphs.getBoundingBox(0, -1, true).getBottom() - y));
  TextItem item{shown, font, soft, 1, {x, y, width, height}, false, {}};
  // highlightRanges gives byte ranges in the UTF-8 std::string; juce::String indexes characters,
  // hence the conversion.
  item.marks = characterRanges(text, highlightRanges(text, query));
  items.push_back(std::move(item));
  return height;
}

std::vector<juce::String> HelpContent::markedTexts() const {
  std::vector<juce::String> marked;
  for (const TextItem& item : items)
    for (const auto& [begin, end] : item.marks) marked.push_back(item.text.substring(begin, end));
  return marked;
}

// Places caps from `right` leftwards, last token first. With caps 20 and 30 wide at right = 300,
// the last spans 270–300 and the first 247–267, and 244 (one gap further left) is returned.
float HelpContent::addKeyCaps(const KeyTokens& keys, float right, float y) {
  const juce::Font font = monoFont(10);
  auto written = writtenKeys(keys.tokens(), platform);
  for (auto token = written.rbegin(); token != written.rend(); ++token) {
    const juce::String text = uiString(*token);
    const float width = font.getStringWidthFloat(text) + 2 * kCapPadding;
    right -= width;
    // fg-soft text, one font height plus 4 px tall.
    items.push_back({text, font, true, 1, {right, y, width, font.getHeight() + 4}, true, {}});
    right -= kCapGap;
  }
  return right;
}

float HelpContent::layoutHowItWorks(float y, float width) {
  y += addText(uiString(kHowItWorksIntroduction), monoFont(10), true, kMargin, y, width) +
       kParagraphGap;
  // Each section is a fg-soft upper-case heading, then its paragraphs with key names written for
  // the platform.
  for (const HowItWorksSection& section : kHowItWorks) {
    y += addText(uiString(section.heading).toUpperCase(), monoFont(10, FontWeight::SemiBold), true,
                 kMargin, y, width) +
         4;
    for (std::string_view paragraph : section.paragraphs)
      y += addText(uiString(withWrittenKeys(paragraph, platform)), monoFont(12), false, kMargin, y,
                   width) +
           kParagraphGap;
  }
  return y;
}

float HelpContent::layoutShortcuts(float y, float width) {
  y += addText(uiString(kShortcutsIntroduction), monoFont(10), true, kMargin, y, width) +
       kParagraphGap;
  const float right = kMargin + width;
  for (const ShortcutGroup& group : kShortcutGroups) {
    y += addText(uiString(group.title).toUpperCase(), monoFont(10, FontWeight::SemiBold), true,
                 kMargin, y, width) +
         4;
    for (const ShortcutEntry& entry : group.entries) {
      // Caps go in first, from the right edge, so the label's width is known: the alternative sits
      // furthest right, then "or", then the main keys.
      float capsLeft = right;
      if (!entry.alternative.empty()) {
        capsLeft = addKeyCaps(entry.alternative, capsLeft, y);
        const float orWidth = monoFont(10).getStringWidthFloat(uiString(kOrWord)) + 4;
        capsLeft -= orWidth;
        addText(uiString(kOrWord), monoFont(10), true, capsLeft, y, orWidth);
        capsLeft -= kCapGap;
      }
      capsLeft = addKeyCaps(entry.keys, capsLeft, y);
      // At least 40 px; e.g. caps starting at 200 leave 200 - 16 - 8 = 176 for the label and its
      // note.
      const float textWidth = std::max(40.0f, capsLeft - kMargin - 8);
      float height = addText(uiString(entry.label), monoFont(12), false, kMargin, y, textWidth);
      if (!entry.note.empty())
        height += addText(uiString(entry.note), monoFont(10), true, kMargin, y + height, textWidth);
      // A row is at least 18 px tall plus 6 px; the rule 3 px above the new y falls in the middle
      // of that gap.
      y += std::max(height, 18.0f) + 6;
      rules.push_back({static_cast<float>(kMargin), y - 3, width, 1});
    }
    y += kParagraphGap;
  }
  return y;
}

// Group headers are shown only here; relayout hides them all before each layout.
float HelpContent::layoutReference(float y, float width) {
  y += addText(uiString(kReferenceIntroduction), monoFont(10), true, kMargin, y, width) +
       kParagraphGap;
  for (size_t i = 0; i < reference.size(); ++i) {
    GroupHeader& header = *groupHeaders[i];
    header.setVisible(true);
    header.setBounds(kMargin, static_cast<int>(y), static_cast<int>(width), kGroupHeaderHeight);
    y += kGroupHeaderHeight;
    // An open group shows its "where" line, then each item's label and description, with children
    // indented by kChildIndent.
    if (header.getToggleState()) {
      const ReferenceGroup& group = reference[i];
      y += addText(uiString(group.where), monoFont(10), true, kMargin, y, width) + kParagraphGap;
      for (const ReferenceItem& item : group.items) {
        y += addText(uiString(item.label), monoFont(12, FontWeight::Medium), false, kMargin, y,
                     width);
        y += addText(uiString(item.description), monoFont(10), true, kMargin, y, width) + 6;
        if (item.children.empty()) continue;
        const float top = y;
        const float x = kMargin + kChildIndent;
        for (const ReferenceItem& child : item.children) {
          y += addText(uiString(child.label), monoFont(10, FontWeight::Medium), false, x, y,
                       width - kChildIndent);
          y +=
              addText(uiString(child.description), monoFont(10), true, x, y, width - kChildIndent) +
              4;
        }
        // A vertical 1 px rule at the indent, running from the first child's top to the last
        // child's end.
        rules.push_back({static_cast<float>(kMargin) + 2, top, 1, y - top});
        y += 4;
      }
    }
    rules.push_back({static_cast<float>(kMargin), y, width, 1});
    y += 2;
  }
  // Room before the rule that ends the chapter, or the last group's rule would double it.
  return y + kParagraphGap;
}

float HelpContent::layoutResults(float y, float width) {
  y += addText(uiString(resultsStatus()), monoFont(10), true, kMargin, y, width) + kParagraphGap;
  // Each result: key caps at the right if it has keys, the title marked within the room the caps
  // leave, and the body marked at full width.
  for (const HelpEntry* entry : results) {
    const float capsLeft =
        entry->keys.empty() ? kMargin + width : addKeyCaps(entry->keys, kMargin + width, y);
    const float textWidth = std::max(40.0f, capsLeft - kMargin - 8);
    y +=
        addMarkedText(entry->title, monoFont(12, FontWeight::Medium), false, kMargin, y, textWidth);
    if (!entry->body.empty())
      y += addMarkedText(entry->body, monoFont(10), true, kMargin, y, width);
    // A path line under each result: the chapter title and section, with the section left out when
    // it repeats the title.
    std::string path(chapterTitle(entry->chapter));
    if (entry->section != entry->title) path += std::string(kChapterPathSeparator) + entry->section;
    y += addText(uiString(path).toUpperCase(), monoFont(9), true, kMargin, y, width, 0.7f) + 6;
    // Between rows: under the last one the rule before the links would double it.
    if (entry != results.back()) rules.push_back({static_cast<float>(kMargin), y - 3, width, 1});
  }
  return y;
}

// Rebuilds every item and rule from scratch; the content width is the total less both margins, but
// never below 60.
void HelpContent::relayout(int totalWidth) {
  items.clear();
  rules.clear();
  const float width = static_cast<float>(std::max(totalWidth - 2 * kMargin, 60));
  float y = kMargin;

  // About.
  const std::string version = std::string(kVersionPrefix) + std::string(kVersion);
  // The version is measured into 60 px, then moved so its right edge meets the content's right
  // edge: e.g. width 352 and text 40 wide give x = 16 + 352 - 40 = 328.
  addText(uiString(version), monoFont(11), true, kMargin + width - 60, y + 6, 60);
  items.back().area.setX(kMargin + width - monoFont(11).getStringWidthFloat(uiString(version)));
  // The product name keeps 70 px clear at the right, so it never runs under the version.
  y += addText(uiString(kProductName), monoFont(18, FontWeight::Bold), false, kMargin, y,
               width - 70) +
       4;
  y += addText(uiString(kTagline), monoFont(12), true, kMargin, y, width);
  y += kRuleGap;
  rules.push_back({static_cast<float>(kMargin), y, width, 1});
  y += kRuleGap;

  search.setBounds(kMargin, static_cast<int>(y), static_cast<int>(width), kSearchHeight);
  // The clear button sits inside the field's right end, vertically centred: (32 - 24) / 2 = 4 px
  // down.
  clearer.setBounds(search.getRight() - kClearSize - 4,
                    search.getY() + (kSearchHeight - kClearSize) / 2, kClearSize, kClearSize);
  y += kSearchHeight + kRuleGap;

  const bool searching = isSearching();
  // While searching, the chapter headers are hidden and results take their place; group headers
  // come back only through layoutReference.
  for (auto& chapter : chapters) chapter->setVisible(!searching);
  for (auto& group : groupHeaders) group->setVisible(false);
  if (searching) {
    y = layoutResults(y, width);
  } else {
    for (size_t i = 0; i < chapters.size(); ++i) {
      // Each chapter starts with a rule; its header sits 1 px below it, and 2 px are added so the
      // next content clears both.
      rules.push_back({static_cast<float>(kMargin), y, width, 1});
      chapters[i]->setBounds(kMargin, static_cast<int>(y) + 1, static_cast<int>(width),
                             kChapterHeaderHeight);
      y += kChapterHeaderHeight + 2;
      if (chapters[i]->getToggleState())
        y = i == 0   ? layoutHowItWorks(y, width)
            : i == 1 ? layoutShortcuts(y, width)
                     : layoutReference(y, width);
    }
  }
  // Closes the last chapter or result list before the link rows.
  rules.push_back({static_cast<float>(kMargin), y, width, 1});
  y += 8;
  for (auto& row : rows) {
    row->setBounds(kMargin, static_cast<int>(y), static_cast<int>(width), kLinkRowHeight);
    y += kLinkRowHeight;
  }
  // Icon links sit in one row at the left, 4 px apart.
  if (!icons.empty()) {
    y += 8;
    int x = kMargin;
    for (auto& icon : icons) {
      icon->setBounds(x, static_cast<int>(y), kIconLinkSize, kIconLinkSize);
      x += kIconLinkSize + 4;
    }
    y += kIconLinkSize;
  }
  y += 12;
  y += addText(uiString(kPrivacyNote), monoFont(10), true, kMargin, y, width) + kMargin;
  // The height follows the laid-out content, so the viewport scrolls over all of it.
  setSize(totalWidth, static_cast<int>(std::ceil(y)));
  repaint();
}

// Lays the glyphs out again exactly as addMarkedText measured them, marks glyphs through the
// character map, and fills a box behind each marked glyph before drawing any text.
void HelpContent::paintMarked(juce::Graphics& g, const TextItem& item, juce::Colour colour,
                              const Palette& palette) {
  std::vector<int> glyphOf;
  auto glyphs = arrangeText(item.text, item.font, item.area, &glyphOf);
  std::vector<bool> marked(static_cast<size_t>(glyphs.getNumGlyphs()), false);
  for (const auto& [begin, end] : item.marks)
    for (int c = begin; c < end && c < static_cast<int>(glyphOf.size()); ++c)
      if (glyphOf[static_cast<size_t>(c)] >= 0)
        marked[static_cast<size_t>(glyphOf[static_cast<size_t>(c)])] = true;
  g.setColour(palette.controlActive.colour());
  for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    if (marked[static_cast<size_t>(i)]) {
      const auto& glyph = glyphs.getGlyph(i);
      // The box spans one font height from the glyph's top (baseline less ascent), with a 1 px
      // corner radius.
      g.fillRoundedRectangle(glyph.getLeft(), glyph.getBaselineY() - item.font.getAscent(),
                             glyph.getRight() - glyph.getLeft(), item.font.getHeight(), 1);
    }
  for (int i = 0; i < glyphs.getNumGlyphs(); ++i) {
    // Marked glyphs take controlActiveFg, readable over the fill; all others take the item's
    // colour.
    g.setColour(marked[static_cast<size_t>(i)] ? palette.controlActiveFg.colour() : colour);
    glyphs.getGlyph(i).draw(g);
  }
}

void HelpContent::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  g.setColour(palette.line.colour());
  // Rules are drawn first, so text laid over a rule's position draws on top of it.
  for (const auto& rule : rules) g.fillRect(rule);
  for (const TextItem& item : items) {
    const juce::Colour colour =
        (item.soft ? palette.fgSoft : palette.fg).colour().withMultipliedAlpha(item.alpha);
    if (item.keyCap) {
      g.setColour(palette.bg2.colour());
      g.fillRoundedRectangle(item.area, 2);
      g.setColour(palette.line.colour());
      g.drawRoundedRectangle(item.area.reduced(0.5f), 2, 1);
      g.setColour(colour);
      g.setFont(item.font);
      g.drawText(item.text, item.area, juce::Justification::centred, false);
      continue;
    }
    if (!item.marks.empty()) {
      paintMarked(g, item, colour, palette);
      continue;
    }
    juce::AttributedString attributed;
    attributed.setWordWrap(juce::AttributedString::byWord);
    attributed.append(item.text, item.font, colour);
    attributed.draw(g, item.area);
  }
}

// The panel: the title bar over the scrolling content.
class HelpDrawer::Panel : public juce::Component {
 public:
  void paint(juce::Graphics& g) override {
    const Palette& palette = paletteOf(*this);
    // The card fill, a 1 px ink edge at the left, and a line just above the bottom of the title
    // bar.
    g.fillAll(palette.card.colour());
    g.setColour(palette.ink.colour());
    g.fillRect(0, 0, 1, getHeight());
    g.setColour(palette.line.colour());
    g.fillRect(1, kTitleBarHeight - 1, getWidth() - 1, 1);
    g.setColour(palette.fg.colour());
    g.setFont(monoFont(14, FontWeight::SemiBold));
    g.drawText(uiString(kHelpDrawerTitle),
               juce::Rectangle<int>(kMargin, 0, getWidth(), kTitleBarHeight),
               juce::Justification::centredLeft, false);
  }
};

HelpDrawer::HelpDrawer(HelpLinks links, KeyPlatform platform, bool reducedMotion,
                       std::span<const ReferenceGroupSpec> referenceTable)
    : reducedMotion(reducedMotion),
      panel(std::make_unique<Panel>()),
      closer(LineIcon::Close, uiString(kHelpCloseName)),
      body(std::make_unique<HelpContent>(std::move(links), platform, referenceTable)) {
  setWantsKeyboardFocus(true);
  addAndMakeVisible(*panel);
  closer.setBorderless(true, 18);
  closer.onClick = [this] { close(); };
  panel->addAndMakeVisible(closer);
  // The viewport does not own `body`; the unique_ptr does, and it is declared before `scroller`,
  // so the viewport is destroyed first.
  scroller.setViewedComponent(body.get(), false);
  scroller.setScrollBarsShown(true, false);
  scroller.setScrollBarThickness(8);
  panel->addAndMakeVisible(scroller);
  // Starts hidden; isOpen is simply visibility.
  setVisible(false);
}

// Stops the animation timer before the members go away.
HelpDrawer::~HelpDrawer() { stopTimer(); }

void HelpDrawer::open() {
  if (isOpen()) return;
  // Remembered through a SafePointer, so close can return the focus only if that component still
  // exists.
  focusBefore = juce::Component::getCurrentlyFocusedComponent();
  body->closeChapters();
  // Fills the parent before showing, so panelBounds works from the window's size.
  parentSizeChanged();
  setVisible(true);
  toFront(false);
  openedAtMs = juce::Time::getMillisecondCounterHiRes();
  // Under reduced motion no timer runs, because progress reads 1 at once.
  if (!reducedMotion) startTimerHz(60);
  // Places the panel and closer before the focus moves to it.
  resized();
  closer.grabKeyboardFocus();
}

void HelpDrawer::close() {
  if (!isOpen()) return;
  stopTimer();
  // Empties the search, so the next opening starts with no query.
  body->clearSearch();
  setVisible(false);
  // Only a component that still exists and is showing gets the focus back.
  if (auto* before = focusBefore.getComponent(); before != nullptr && before->isShowing())
    before->grabKeyboardFocus();
  focusBefore = nullptr;
}

double HelpDrawer::elapsedMs() const {
  return juce::Time::getMillisecondCounterHiRes() - openedAtMs;
}

float HelpDrawer::backdropOpacity() const {
  if (reducedMotion) return 1;
  // Linear over kBackdropFadeMs: 80 ms after opening gives 0.5.
  return static_cast<float>(std::clamp(elapsedMs() / kBackdropFadeMs, 0.0, 1.0));
}

float HelpDrawer::slideProgress() const {
  if (reducedMotion) return 1;
  // Eased over kSlideMs: 90 ms gives t = 0.5, which eases to 0.875.
  return easeOut(static_cast<float>(std::clamp(elapsedMs() / kSlideMs, 0.0, 1.0)));
}

void HelpDrawer::timerCallback() {
  // One last resized and repaint run at full progress after the timer is stopped, so the end
  // position is drawn.
  if (backdropOpacity() >= 1 && slideProgress() >= 1) stopTimer();
  resized();
  repaint();
}

juce::Rectangle<int> HelpDrawer::panelBounds() const {
  const int width = std::min(kMaxPanelWidth, getWidth());
  // The unslid share of the width pushes the panel right: a 1000 px drawer at progress 0.875 hides
  // round(0.125 × 384) = 48 px, giving x = 664.
  const int hidden = static_cast<int>(std::round((1 - slideProgress()) * width));
  return {getWidth() - width + hidden, 0, width, getHeight()};
}

void HelpDrawer::paint(juce::Graphics& g) {
  // The backdrop darkens as it fades in, reaching kBackdropAlpha at full opacity.
  g.fillAll(juce::Colours::black.withAlpha(kBackdropAlpha * backdropOpacity()));
}

void HelpDrawer::resized() {
  panel->setBounds(panelBounds());
  const int closeSize = 28;
  // A 28 px closer at the panel's right, centred in the title bar at (48 - 28) / 2 = 10 px down.
  closer.setBounds(panel->getWidth() - kMargin - closeSize, (kTitleBarHeight - closeSize) / 2,
                   closeSize, closeSize);
  scroller.setBounds(1, kTitleBarHeight, panel->getWidth() - 1,
                     panel->getHeight() - kTitleBarHeight);
  // The slide changes only x, so ticks skip the relayout; it runs when the viewport's width
  // changes, such as when the window is resized.
  if (body->getWidth() != scroller.getMaximumVisibleWidth())
    body->relayout(scroller.getMaximumVisibleWidth());
}

void HelpDrawer::parentSizeChanged() {
  // The drawer always covers the whole parent, so the backdrop catches clicks anywhere outside the
  // panel.
  if (auto* parent = getParentComponent()) setBounds(parent->getLocalBounds());
}

void HelpDrawer::mouseDown(const juce::MouseEvent& event) {
  // A click on the backdrop, outside the panel, closes the drawer.
  if (!panel->getBounds().contains(event.getPosition())) close();
}

bool HelpDrawer::keyPressed(const juce::KeyPress& key) {
  if (key == juce::KeyPress::escapeKey) close();
  // Every other key stops here: the shortcuts are off while the drawer is open.
  return true;
}

}  // namespace zandiro
