// SPDX-License-Identifier: Apache-2.0
// TForm1: the window's set-up and its handlers.
#include "window/Unit1.h"

#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include "platform/SysUtils.h"
#include "symbol/barcod.h"
#include "window/Guarded.h"

namespace {

// Marks which drawing is inside the routine, also when it waits on the
// verification message and another drawing runs meanwhile.
template <class T>
class RunningDrawing {
 public:
  RunningDrawing(T& slot, T drawing) : slot_(slot), outer_(slot) { slot_ = drawing; }
  ~RunningDrawing() { slot_ = outer_; }
  RunningDrawing(const RunningDrawing&) = delete;
  RunningDrawing& operator=(const RunningDrawing&) = delete;

 private:
  T& slot_;
  T outer_;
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
  // The drawing being copied, also as vector graphics for editors that paste it sharp.
  svgSource_ = SetQtClipboardSvgSource([this]() -> ClipboardSvgMaker {
    if (!drawingInRoutine_) return nullptr;
    return [drawing = *drawingInRoutine_] { return DrawingSvg(drawing); };
  });

  connect(MaskEdit1, &TMaskEdit::Change, this, [this] { Guarded([this] { MaskEdit1Change(); }); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
  connect(Image1, &TImage::DblClick, this, [this] { Guarded([this] { Image1DblClick(); }); });
  connect(Image2, &TImage::Click, this, [this] { Guarded([this] { Image2Click(); }); });
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { Image1ContextMenu(at); });

  Guarded([this] { FormCreate(); });
  Centre();
}

TForm1::~TForm1() {
  SetQtClipboardSvgSource(std::move(svgSource_));
  SetClipboardHandler(std::move(clipboard_));
}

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
  const RunningDrawing<std::uint64_t> running(runningDrawing_, drawing);
  // The routine copies to the clipboard last, so an error leaves both the
  // clipboard and the shown picture as they were.
  const std::string code = MaskEdit1->Text();
  const TShownDrawing made{code, d.BarColor, d.FontSize, d.Angle, d.FillColor};
  const RunningDrawing<const TShownDrawing*> inRoutine(drawingInRoutine_, &made);
  const std::unique_ptr<TBitmap> picture =
      draw_(code, d.BarColor, d.FontSize, d.Angle, d.FillColor, true, d.Validate, false);
  if (drawing != latestDrawing_) return;  // overtaken while the verification message was open
  Image1->Assign(picture.get());
  shown_.reset();
  if (picture && !picture->Empty()) shown_ = made;
}

void TForm1::AssignClipboard(const TBitmap& picture) {
  if (runningDrawing_ != 0 && runningDrawing_ != latestDrawing_) return;
  if (!clipboard_) throw EClipboardException("Cannot open clipboard");
  clipboard_(picture);
}

void TForm1::Image1ContextMenu(const QPoint& at) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* save = menu->addAction(QStringLiteral("Save as..."));
  save->setEnabled(shown_.has_value());
  connect(save, &QAction::triggered, this, [this] { SaveAs(); });
  menu->popup(Image1->mapToGlobal(at));
}

void TForm1::SaveAs() {
  if (!shown_) return;
  // One dialog for the window's life: every new one would draw its controls
  // into Qt's pixmap cache anew (some 16 KB an opening, kept until the cache is full).
  if (!saveDialog_) {
    saveDialog_ = new QFileDialog(this, QStringLiteral("Save as..."));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setNameFilter(QStringLiteral("PNG (*.png);;BMP (*.bmp);;SVG (*.svg);;PDF (*.pdf)"));
  }
  // Each opening as new: the PNG filter, and the shown code's name.
  saveDialog_->selectNameFilter(saveDialog_->nameFilters().front());
  saveDialog_->selectFile(QString::fromStdString(shown_->Code) + QStringLiteral(".png"));
  if (saveDialog_->exec() != QDialog::Accepted || saveDialog_->selectedFiles().isEmpty()) return;
  QString name = saveDialog_->selectedFiles().front();
  const QString filter = saveDialog_->selectedNameFilter();
  if (name.isEmpty()) return;
  // A name without one of the four extensions takes the chosen filter's.
  if (!SaveFormatFor(name.toStdString()) && filter.size() >= 5) name += '.' + filter.left(3).toLower();
  SaveShownDrawing(name.toStdString());
}

void TForm1::SaveShownDrawing(const std::string& name) {
  Guarded([&] {
    if (!shown_) throw Exception("There is no picture to save");
    SaveDrawing(name, Image1->Picture(), *shown_);
  });
}
