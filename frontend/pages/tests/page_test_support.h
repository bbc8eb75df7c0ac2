/*
 * Recording doubles that page tests use in place of the main window and a page's grid.
 * RecordingEffects keeps every status text, repaint and message text in public fields, and it is
 * also its own message sink. FakeGrid keeps cells in a map keyed by (row, column) that tests read
 * directly. Each reset clears the map and writes the headings into row 0, so rows written before a
 * reset are lost.
 */
#pragma once
// Recording stand-ins for the main window's side of the pages and for a page's grid.
#include "frontend/pages/ground_surface_page.h"
#include "frontend/pages/page_effects.h"

#include <algorithm>
#include <map>

#include <string>
#include <vector>

namespace qvt::pages::testing {

class RecordingEffects : public PageEffects, public model::MessageSink {
 public:
  std::vector<std::string> status;  // every write of panel 1
  int repaints = 0;
  std::vector<std::string> messages_shown;

  void set_status_text(const std::string& text) override { status.push_back(text); }
  void repaint_section() override { ++repaints; }
  // Returning itself makes every message a page sends land in messages_shown, next to the status
  // writes.
  model::MessageSink& messages() override { return *this; }
  void show_message(model::MessageIcon, const std::string&, const std::string& text) override {
    messages_shown.push_back(text);
  }
};

// A grid of cells keyed by (row, column); rows are written from tab-separated text.
class FakeGrid : public GridPort {
 public:
  std::map<std::pair<int, int>, std::string> cells;
  int rows = 0;
  std::vector<std::string> patterns;
  void reset(int r, const std::vector<std::string>& headings,
             const std::vector<std::string>& column_patterns) override {
    cells.clear();
    rows = r;
    patterns = column_patterns;
    for (std::size_t c = 0; c < headings.size(); ++c) cells[{0, static_cast<int>(c)}] = headings[c];
  }
  void set_row_text(int row, const std::string& text) override {
    int col = 0;
    std::string cell;
    for (char ch : text) {
      if (ch == '\t') {
        cells[{row, col++}] = cell;
        cell.clear();
      } else {
        cell += ch;
      }
    }
    // The text after the last tab becomes the last cell, so "a\tb" fills columns 0 and 1, and an
    // empty text writes an empty column 0.
    cells[{row, col}] = cell;
  }
  int last_row_in_use() const override {
    int last = 0;
    for (const auto& [at, text] : cells)
      if (at.first > 0 && at.second > 0 && !text.empty()) last = std::max(last, at.first);
    return last;
  }
  std::string cell(int row, int column) const override {
    const auto it = cells.find({row, column});
    return it == cells.end() ? std::string() : it->second;
  }
};

}  // namespace qvt::pages::testing
