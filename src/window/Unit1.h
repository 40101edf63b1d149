// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main window: the code field, the verify button, the barcode and the
// printer glyph. Every drawing is shown in Image1 and placed on the clipboard,
// with the parameters in the table below; Image2Click saves the shown picture
// as "screen.bmp" and prints it; the picture's context menu saves the shown
// drawing as PNG, BMP, SVG or PDF.
//
// Each handler runs guarded (Guarded.h): an error is shown in the error box,
// and the shown picture and the clipboard keep what they had. The
// verification message is not modal, so other drawings can run while it is
// open; the newest drawing wins, and one that waited on the message neither
// shows its picture nor copies it when a newer one has run meanwhile.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Seams.h"
#include "platform_qt/QtSeams.h"
#include "ui_Unit1.h"
#include "window/SaveDrawing.h"
#include "window/TImage.h"
#include "window/TMaskEdit.h"

class QFileDialog;

// What a handler draws the field's code with: always to the clipboard, never inverted.
struct THandlerDrawing {
  TColor BarColor;
  std::int16_t FontSize;
  std::int16_t Angle;
  TColor FillColor;
  bool Validate;
};
// clang-format off
//                                                 bars     digits  angle  fill     verify
inline constexpr THandlerDrawing kFormCreateDrawing       {clBlack, 10,     0,     clBlack, true};
inline constexpr THandlerDrawing kSpeedButton1ClickDrawing{clBlue,  10,     0,     clBlack, true};
inline constexpr THandlerDrawing kMaskEdit1ChangeDrawing  {clBlack, 10,     0,     clRed,   false};
inline constexpr THandlerDrawing kImage1DblClickDrawing   {clRed,   10,     180,   clRed,   false};
// clang-format on

class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT

 public:
  // The barcode routine the handlers draw with: CreateEan13Bitmap, or a
  // stand-in that watches the calls.
  using DrawRoutine = std::function<std::unique_ptr<TBitmap>(std::string Code, TColor BarColor, std::int16_t FontSize,
                                                             std::int16_t Angle, TColor FillColor, bool ToClipboard,
                                                             bool Validate, bool Invert)>;

  // Builds the window, centred on the screen, and runs FormCreate (an error
  // there is shown and the window opens without a picture). Uses the
  // clipboard handler installed at this moment.
  explicit TForm1(DrawRoutine draw = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // Saves the shown drawing (its code, colour and angle) as the file name's
  // extension asks: .png or .bmp the shown picture, .svg or .pdf the same
  // symbol as vector graphics. An error is shown in the error box.
  void SaveShownDrawing(const std::string& name);

 private:
  void FormCreate();
  void MaskEdit1Change();
  void SpeedButton1Click();
  void Image1DblClick();
  void Image2Click();

  void Draw(const THandlerDrawing& drawing);
  // The picture's context menu: "Save as...", which asks for a file name.
  void Image1ContextMenu(const QPoint& at);
  void SaveAs();
  // The clipboard handler while the window lives: passes a picture on unless
  // it comes from a drawing that a newer one has overtaken.
  void AssignClipboard(const TBitmap& picture);
  void Centre();  // on the screen's available area

  DrawRoutine draw_;
  ClipboardHandler clipboard_;                       // the one installed before the window
  std::uint64_t latestDrawing_ = 0;                  // the number of the newest drawing begun
  std::uint64_t runningDrawing_ = 0;                 // the drawing now inside the routine, 0 if none
  const TShownDrawing* drawingInRoutine_ = nullptr;  // its parameters, for the SVG copy
  ClipboardSvgSource svgSource_;                     // the one installed before the window
  std::optional<TShownDrawing> shown_;               // what Image1 shows, if anything
  QFileDialog* saveDialog_ = nullptr;                // Save as's, made when first asked for; a child of the window
};
