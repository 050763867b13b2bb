/*
 * Holds a fixed grid of cells, each a string holding one UTF-8 character, written through put,
 * which drops anything outside the clip or the grid. write splits text into characters so a
 * multi-byte one fills one cell, and clear and outline also go cell by cell through put. framed
 * joins the rows inside a border and shows each run of blank rows as a single row.
 */
#include "platform/ui/frontend/TextCanvas.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace platform::ui::frontend {

// When the two do not meet, the result has right at or left of left, or bottom at or above top.
CellRect CellRect::intersected(const CellRect& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

// Sizes below 1 are raised to 1, so the grid always has at least one cell.
TextCanvas::TextCanvas(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(columns_ * rows_), " ") {}

void TextCanvas::put(int column, int row, std::string_view character, const CellRect& clip) {
  if (!clip.contains(column, row) || !bounds().contains(column, row)) return;
  cells_[static_cast<std::size_t>(row * columns_ + column)] = std::string(character);
}

void TextCanvas::write(int column, int row, std::string_view text, const CellRect& clip) {
  const auto offsets = utf8::byteOffsets(text);
  // Consecutive offsets bound one character each, so the last offset only ends the final character
  // and the i-th character goes to column plus i.
  for (std::size_t at = 0; at + 1 < offsets.size(); ++at) {
    std::string_view character = text.substr(offsets[at], offsets[at + 1] - offsets[at]);
    // Line breaks and tabs would tear the grid apart.
    if (character == "\n" || character == "\t" || character == "\r") character = " ";
    put(column + static_cast<int>(at), row, character, clip);
  }
}

void TextCanvas::clear(const CellRect& area, const CellRect& clip) {
  for (int row = area.top; row < area.bottom; ++row) {
    for (int column = area.left; column < area.right; ++column) put(column, row, " ", clip);
  }
}

void TextCanvas::outline(const CellRect& area, const CellRect& clip) {
  if (area.isEmpty()) return;
  // right and bottom are the last cells inside the exclusive bounds; in a one-row area the top and
  // bottom edges are drawn on the same row.
  const int right = area.right - 1, bottom = area.bottom - 1;
  for (int column = area.left; column <= right; ++column) {
    const bool corner = column == area.left || column == right;
    put(column, area.top, corner ? "+" : "-", clip);
    put(column, bottom, corner ? "+" : "-", clip);
  }
  for (int row = area.top + 1; row < bottom; ++row) {
    put(area.left, row, "|", clip);
    put(right, row, "|", clip);
  }
}

std::string TextCanvas::framed() const {
  const std::string edge = "+" + std::string(static_cast<std::size_t>(columns_), '-') + "+\n";
  std::string out = edge;
  bool previousBlank = false;
  for (int row = 0; row < rows_; ++row) {
    std::string line;
    bool blank = true;
    for (int column = 0; column < columns_; ++column) {
      const std::string& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
      blank = blank && cell == " ";
      line += cell;
    }
    // A blank row right after a blank row is dropped, so three empty rows print as one.
    if (blank && previousBlank) continue;
    previousBlank = blank;
    out += "|" + line + "|\n";
  }
  return out + edge;
}

}  // namespace platform::ui::frontend
