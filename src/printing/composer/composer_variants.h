#pragma once
// The four entries of the page composer differ only in this data; they share one walk.

namespace printing {

struct ComposerVariant {
  bool schemeCheck;    // asks to create a print scheme when there is none
  int tabPresses;      // commits of the edit in progress around "BeforePrint" (the Tabs)
  bool beforePrint;    // runs "BeforePrint" first; a cancel ends the call
  bool checkDate;      // required elements are tested
  bool previewSetUp;   // caption, one-page settings, lists emptied
  bool liveRect;       // text, box and picture kinds take the live control's print rectangle
  bool namesItems;     // CtlName is the element name (else empty)
  bool runPageNumber;  // PageNum is the run's PrtPageNO (else 0)
  bool handOff;        // prints or previews, "AfterPrint", automatic save
};

//                                       scheme tabs before check setUp live  names  runPage handOff
inline constexpr ComposerVariant kDrawPrt{true, 1, false, true, true, false, true, false, true};
inline constexpr ComposerVariant kDrawPrt1{true, 2, true, true, true, true, true, false, true};
inline constexpr ComposerVariant kDrawPrtPage{false, 0, false, false, false, false, false, true, false};
inline constexpr ComposerVariant kDrawPrtPage1{false, 0, true, false, false, true, false, true, false};

}  // namespace printing
