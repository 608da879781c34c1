#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandiro {

// One text the window can show, and where it shows.
struct CatalogueText {
  std::string_view place;  // "header", "timeline", "menu bar"...
  std::string text;        // UTF-8
};

// Every text the window can draw, in one list, so that whatever must hold for
// all of them (every character has a glyph) can be checked in one pass: the
// labels, captions, tooltips and entries of each region, the texts they
// assemble from parts in every form they take (chord symbols, numerals and
// functions on the cards, "Arp 1/16t ↕", "Regen 3", the detected key), key
// combinations in both platforms' notations, the card menus, the shortcut
// list, the application menu, the warnings of the status line and the legal
// documents. Status texts of the store's actions come from the store and are
// not listed here.
std::vector<CatalogueText> uiTextCatalogue();

}  // namespace zandiro
