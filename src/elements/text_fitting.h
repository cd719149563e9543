#pragma once
// Fitting a text to its editor, shared by the elements that edit text in a box: the font shrunk in
// quarter points (TextStyle 1: until the text takes one line; 2: until all its lines fit the box's
// height), found by halving the range of sizes rather than trying each in turn, and the top margin that places the lines by AlignVertical. Heights are line heights, the
// distance from one line of the editor to the next, not the ink height of a letter: counting with a
// smaller height lets lines overflow the box and puts centred text too low.

#include <QFont>
#include <functional>
#include <optional>

namespace elements {

class TextEditor;

struct SizeSearch {
  double size = 0;    // the largest fitting size, or the smallest size tried when none fits
  bool fits = false;
};
// Among base, base - 0.25, … down to 1 point, the first size at which `fits` holds, as trying them
// in that order would find it (a text fits at a smaller size once it fits at a larger one), with
// about log2 of the number of sizes tries. A base below 1 tries nothing (size 0).
SizeSearch LargestFittingSize(double base, const std::function<bool(double size)>& fits);

// The height of one line of text in `font`, in twips.
int LineHeightTwips(const QFont& font);

// TextStyle 1 or 2: sets the editor's font size to the largest of `baseSize`, `baseSize` - 0.25 … at
// which the text fits (the smallest of them, not below 1 point, when nothing fits). The height test counts lines of `lineHeightTwips` when
// given (an element that measures with a font of its own), else of the editor's font at each size.
// Any other TextStyle, or a base size of 0, leaves the font alone.
void ShrinkToFit(TextEditor& editor, int textStyle, double baseSize, std::optional<int> lineHeightTwips = {});

// The top margin, in pixels, that places `lines` lines of `lineHeightTwips` in a box
// `boxHeightTwips` high: AlignVertical 0 at `insetPixels`, 1 at the bottom, 2 in the middle; lines
// taller than the box centre the whole lines that fit. Empty for any other AlignVertical (the
// current top stays).
std::optional<int> TextTopPixels(int alignVertical, int boxHeightTwips, int lineHeightTwips, int lines,
                                 int insetPixels);

}  // namespace elements
