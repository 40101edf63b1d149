// TForm1: the window's set-up and its handlers.
#include "Unit1.h"

#include <QScreen>
#include <QToolButton>

#include "Guarded.h"
#include "SysUtils.h"
#include "barcod.h"

namespace {

// Marks which drawing is inside the routine, also when it waits on the
// verification message and another drawing runs meanwhile.
class RunningDrawing {
 public:
  RunningDrawing(std::uint64_t& slot, std::uint64_t drawing) : slot_(slot), outer_(slot) { slot_ = drawing; }
  ~RunningDrawing() { slot_ = outer_; }
  RunningDrawing(const RunningDrawing&) = delete;
  RunningDrawing& operator=(const RunningDrawing&) = delete;

 private:
  std::uint64_t& slot_;
  std::uint64_t outer_;
};

}  // namespace

TForm1::TForm1(DrawRoutine draw, QWidget* parent)
    : QWidget(parent), draw_(draw ? std::move(draw) : DrawRoutine(CreateEan13Bitmap)) {
  setupUi(this);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_QuitOnClose, true);  // after the flags: Qt::Tool turns it off
  Image2->ShowImage(Image2->pixmap().toImage());
  // Setting the text left the cursor after the last digit, where a digit
  // typed is refused; at the first position, typing 13 digits replaces the code.
  MaskEdit1->setCursorPosition(0);

  clipboard_ = SetClipboardHandler([this](const TBitmap& picture) { AssignClipboard(picture); });

  connect(MaskEdit1, &TMaskEdit::Change, this, [this] { Guarded([this] { MaskEdit1Change(); }); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
  connect(Image1, &TImage::DblClick, this, [this] { Guarded([this] { Image1DblClick(); }); });
  connect(Image2, &TImage::Click, this, [this] { Guarded([this] { Image2Click(); }); });

  Guarded([this] { FormCreate(); });
  Centre();
}

TForm1::~TForm1() { SetClipboardHandler(std::move(clipboard_)); }

void TForm1::Centre() {
  // Before the first show no frame is known, so this centres the client area;
  // a window manager may place the window itself anyway.
  move(pos() + screen()->availableGeometry().center() - frameGeometry().center());
}

void TForm1::FormCreate() { Draw(kFormCreateDrawing); }

void TForm1::SpeedButton1Click() { Draw(kSpeedButton1ClickDrawing); }

void TForm1::MaskEdit1Change() { Draw(kMaskEdit1ChangeDrawing); }

void TForm1::Image1DblClick() { Draw(kImage1DblClickDrawing); }

void TForm1::Image2Click() {
  Image1->Picture().SaveToFile("screen.bmp");  // complete or not at all; an empty picture, an empty file
  PrintFile("screen.bmp");
}

void TForm1::Draw(const THandlerDrawing& d) {
  const std::uint64_t drawing = ++latestDrawing_;
  const RunningDrawing running(runningDrawing_, drawing);
  // The routine copies to the clipboard last, so an error leaves both the
  // clipboard and the shown picture as they were.
  const std::unique_ptr<TBitmap> picture =
      draw_(MaskEdit1->Text(), d.BarColor, d.FontSize, d.Angle, d.FillColor, true, d.Validate, false);
  if (drawing != latestDrawing_) return;  // overtaken while the verification message was open
  Image1->Assign(picture.get());
}

void TForm1::AssignClipboard(const TBitmap& picture) {
  if (runningDrawing_ != 0 && runningDrawing_ != latestDrawing_) return;
  if (!clipboard_) throw EClipboardException("Cannot open clipboard");
  clipboard_(picture);
}
