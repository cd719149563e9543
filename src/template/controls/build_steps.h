#pragma once
// How each kind of element row becomes a control: one ordered table of steps per kind. A step
// names the member it sets, the column it reads, the rule that turns the column into the value
// (or skips the step), and the build states it belongs to. The designer, bill entry's fill-in
// and a continuous print run differ only in which steps their state takes; a member may appear
// twice where the states set it at different points.

#include <QString>
#include <cstdint>
#include <vector>

namespace template_controls {

enum BuildStateMask : uint8_t { kDesign = 1, kFillIn = 2, kPrintRun = 4, kDF = 3, kFP = 6, kAll = 7 };

enum class StepOp {
  Column,       // member ← column, by the step's rule
  Font,         // Font ← a font object made from M字体
  OwnPrintFont, // Font ← a font object made from the control's own PrtFont (what it prints in)
  Visible,      // Visible ← true in the designer, M可见 otherwise
  Tab,          // TAB -1: off the tab order; otherwise its tab position
  Status,       // Status ← 1, the fill-in state
  Picture,      // member ← the picture decoded from MImage, when MImage is not Null
  FilePath,     // FilePath ← MT1 by bill entry's path rule (the marker "嵌入图片", an existing file)
  ImageStream,  // ImageStream ← MImage when Embed (read back) is 1 and FilePath (read back) is not empty
  Hook,         // one of bill entry's own steps, by the member name
  Move,         // Move ← M左边距, M顶边距, M宽度, M高度
  Register,     // Add to the window's event sink
};

enum class StepRule {
  Plain,           // the stored value; a Null leaves the member at the control's default
  NonEmptyOnly,    // only when the column holds a non-empty value
  ZeroIfEmpty,     // the Integer 0 when the column is Null or empty
  ThreeIfEmpty,    // 3 when the column is Null or empty
  EmptyIfNull,     // "" when the column is Null
  TipTextOfTextBox,  // "" when the column is Null or M预置数据 holds a value
  EqualsText,      // True when the column equals the step's text
  NumericOnly,     // only when the column holds a number
};

struct BuildStep {
  uint8_t states;
  StepOp op;
  const char16_t* member = nullptr;
  const char16_t* column = nullptr;
  StepRule rule = StepRule::Plain;
  const char16_t* text = nullptr;
};

// The hooks' names as they appear in a step (and in a build's trace).
inline constexpr const char16_t* kRememberedValueHook = u"RememberedValue";
inline constexpr const char16_t* kSerialNumberHook = u"SerialNumber";
inline constexpr const char16_t* kMoneyLimitHook = u"MoneyLimit";

// The steps of a kind in order; empty for a text that names no kind.
const std::vector<BuildStep>& StepsOf(const QString& kind);

}  // namespace template_controls
