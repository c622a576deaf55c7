#pragma once
// A UI text: the string, the font by name, size in canvas units, colour,
// where the text sits in its rectangle, and how it may fit (best fit between
// a minimum and maximum size; wrapping or overflowing sideways; truncating
// or overflowing downwards). Glyphs are shaped and drawn by the SDL backend.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  const std::string& text() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }
  const std::string& fontName() const { return mFontName; }
  void SetFontName(std::string name) { mFontName = std::move(name); }
  int fontSize() const { return mFontSize; }
  void SetFontSize(int canvasUnits) { mFontSize = canvasUnits; }
  float lineSpacing() const { return mLineSpacing; }
  void SetLineSpacing(float lines) { mLineSpacing = lines; }
  TextAnchor alignment() const { return mAlignment; }
  void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }
  bool resizeTextForBestFit() const { return mBestFit; }
  void SetResizeTextForBestFit(bool bestFit) { mBestFit = bestFit; }
  int resizeTextMinSize() const { return mBestFitMin; }
  int resizeTextMaxSize() const { return mBestFitMax; }
  void SetBestFitRange(int minSize, int maxSize) {
    mBestFitMin = minSize;
    mBestFitMax = maxSize;
  }
  HorizontalWrapMode horizontalOverflow() const { return mHorizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { mHorizontalOverflow = mode; }
  VerticalWrapMode verticalOverflow() const { return mVerticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode) { mVerticalOverflow = mode; }

  // Where the alignment puts the text's block in the rectangle, 0..1 on
  // each axis (0,0 bottom-left, 1,1 top-right).
  static Vector2 AlignmentPoint(TextAnchor alignment);

 private:
  std::string mText;
  std::string mFontName;  // empty: the backend's default font
  int mFontSize = 14;
  float mLineSpacing = 1;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
  bool mBestFit = false;
  int mBestFitMin = 10;
  int mBestFitMax = 40;
  HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine
