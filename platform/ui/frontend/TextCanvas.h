#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui::frontend {

// Cells from left/top up to, not including, right/bottom.
struct CellRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool isEmpty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int column, int row) const {
    return column >= left && column < right && row >= top && row < bottom;
  }
  CellRect intersected(const CellRect& other) const;
};

// A grid of character cells that the text drawing paints into, later paints over earlier. Every
// character takes one cell; nothing is drawn outside the clip given with each paint.
class TextCanvas {
 public:
  TextCanvas(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  CellRect bounds() const { return {0, 0, columns_, rows_}; }

  // Writes `text` from (column, row) rightwards.
  void write(int column, int row, std::string_view text, const CellRect& clip);
  // Blanks the area, as an opaque view hides what lies below it.
  void clear(const CellRect& area, const CellRect& clip);
  // Draws the edge of the area with +, - and |.
  void outline(const CellRect& area, const CellRect& clip);

  // The grid inside a border; a run of blank rows shows as one.
  std::string framed() const;

 private:
  void put(int column, int row, std::string_view character, const CellRect& clip);

  int columns_;
  int rows_;
  std::vector<std::string> cells_;  // one character each, row after row
};

}  // namespace platform::ui::frontend
