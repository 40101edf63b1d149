// SPDX-License-Identifier: Apache-2.0
// The main window, built for real and driven with QTest: its settings, the
// drawing handlers, the masked field, the boxes, the newest drawing winning
// over one that waited on the verification message, and printing. The Qt
// clipboard, error box and message box are the real ones; the beep and the
// print command are recorded.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SysUtils.h"
#include "platform_qt/QtPicture.h"
#include "platform_qt/QtSeams.h"
#include "platform_qt/WaylandClipboard.h"
#include "reader/DecodeEan13.h"
#include "symbol/barcod.h"
#include "window/ApplicationStyle.h"
#include "window/Unit1.h"

namespace {

const QString kDefaultCode = QStringLiteral("4370148114997");
const QString kSpaceError = QStringLiteral("' ' is not a valid integer value.");
const QString kInvalidInput = QStringLiteral("Invalid input value.  Use escape key to abandon changes.");

// One call of the barcode routine, as a handler made it.
struct DrawCall {
  std::string code;
  TColor bar;
  int size, angle;
  TColor fill;
  bool clipboard, validate, invert;
};

struct SeenBox {
  QString title, text;
  QMessageBox::Icon icon;
  Qt::WindowModality modality;
  QMessageBox::StandardButtons buttons;
};

// Closes every message box that appears, modal or not, recording it first;
// onBox runs while the box is still open.
class BoxCloser : public QObject {
 public:
  BoxCloser() {
    connect(&timer_, &QTimer::timeout, this, [this] { Scan(); });
    timer_.start(10);
  }
  std::vector<SeenBox> boxes;
  std::function<void(const SeenBox&)> onBox;

  QStringList Texts() const {
    QStringList texts;
    for (const SeenBox& b : boxes) texts << b.text;
    return texts;
  }

 private:
  void Scan() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible() || box->property("seen").toBool()) continue;
      box->setProperty("seen", true);
      boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->windowModality(), box->standardButtons()});
      if (onBox) onBox(boxes.back());
      box->button(QMessageBox::Ok)->click();
    }
  }
  QTimer timer_;
};

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
QImage Shown(const TForm1& form) { return ToQImage(form.Image1->Picture()); }
QImage OnClipboard() { return Rgb(QGuiApplication::clipboard()->image()); }

QImage Expected(const QString& code, TColor bar, int angle) {
  const auto picture = CreateEan13Bitmap(code.toStdString(), bar, 10, std::int16_t(angle), clRed, false, false, false);
  return ToQImage(*picture);
}

QPoint CentreIn(const TForm1& form, const QWidget* control) { return control->mapTo(&form, control->rect().center()); }

// Counts the focus-in events of the object it watches.
class FocusInCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::FocusIn;
    return false;
  }
};

// Another window takes the keyboard, then the field's window gets it back:
// a real focus-out and focus-in of the field. Whether the field got the focus back.
bool FocusRoundTrip(QWidget* field) {
  FocusInCounter counter;
  field->installEventFilter(&counter);
  {
    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other)) return false;
  }
  field->window()->activateWindow();
  const bool back = QTest::qWaitForWindowActive(field->window()) && field->hasFocus();
  field->removeEventFilter(&counter);
  return back && counter.count > 0;
}

// Types a script into the field: plain characters, <BS> <Del> <Ret> <Esc>
// <Home> <End> <Tab>, ^X and ^V, {hhhh} for a character given in hex, and
// <Focus> for the keyboard going to another window and coming back.
void Type(QWidget* field, const QString& script) {
  // clang-format off
  static const std::vector<std::pair<QString, Qt::Key>> named = {
      {"<BS>", Qt::Key_Backspace}, {"<Del>", Qt::Key_Delete}, {"<Ret>", Qt::Key_Return},
      {"<Esc>", Qt::Key_Escape},   {"<Home>", Qt::Key_Home},  {"<End>", Qt::Key_End},
      {"<Tab>", Qt::Key_Tab}};
  // clang-format on
  for (qsizetype i = 0; i < script.size();) {
    if (script.mid(i, 7) == QLatin1String("<Focus>")) {
      if (!FocusRoundTrip(field)) QFAIL("the field did not get the focus back from another window");
      i += 7;
      continue;
    }
    bool done = false;
    for (const auto& [name, key] : named) {
      if (script.mid(i, name.size()) != name) continue;
      QTest::keyClick(field, key);
      i += name.size();
      done = true;
      break;
    }
    if (done) continue;
    if (script[i] == '^') {
      QTest::keyClick(field, script[i + 1].toLatin1() == 'X' ? Qt::Key_X : Qt::Key_V, Qt::ControlModifier);
      i += 2;
    } else if (script[i] == '{') {
      const qsizetype end = script.indexOf('}', i);
      const QString text(QChar(char16_t(script.mid(i + 1, end - i - 1).toUInt(nullptr, 16))));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(field, &press);
      i = end + 1;
    } else {
      QTest::keyClick(field, script[i].toLatin1());
      ++i;
    }
  }
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

  enum Action { Create, ClickButton, TypeDigit, DoubleClickPicture };

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startUp();
  void hints();
  void handlers_data();
  void handlers();
  void verificationMessage();
  void newestDrawingWins();
  void maskedField_data();
  void maskedField();
  void contextMenuPaste();
  void errorBox_data();
  void errorBox();
  void errorKeepsPicture_data();
  void errorKeepsPicture();
  void startUpError();
  void clicks();
  void printing_data();
  void printing();
  void saveAsMenu();
  void saveAsDialog();
  void saveShownDrawing_data();
  void saveShownDrawing();
  void waylandCopyBeforeInput_data();
  void waylandCopyBeforeInput();

 private:
  std::unique_ptr<TForm1> Open();

  QTemporaryDir dir_;
  std::unique_ptr<QtSeams> seams_;
  std::unique_ptr<BoxCloser> closer_;
  std::vector<DrawCall> calls_;
  int beeps_ = 0;
  QStringList prints_;
  std::string printError_;  // the print command fails with this when set
  bool failClipboard_ = false;
};

void WindowTest::initTestCase() {
  PrepareApplication(*qApp);
  QVERIFY(dir_.isValid());
  QVERIFY(QDir::setCurrent(dir_.path()));  // "screen.bmp" goes here
  seams_ = std::make_unique<QtSeams>();
  SetBeepHandler([this] { ++beeps_; });
  SetPrintHandler([this](const std::string& file) {
    if (!printError_.empty()) throw Exception(printError_);
    prints_ << QString::fromStdString(file);
  });
  // The real clipboard, which the offscreen platform cannot make fail; a held
  // clipboard is played here.
  SetClipboardHandler([this](const TBitmap& picture) {
    if (failClipboard_) throw EClipboardException("Cannot open clipboard");
    AssignQtClipboard(picture);
  });
}

void WindowTest::init() {
  closer_ = std::make_unique<BoxCloser>();
  calls_.clear();
  beeps_ = 0;
  prints_.clear();
  printError_.clear();
  failClipboard_ = false;
  QGuiApplication::clipboard()->clear();
  QFile::remove("screen.bmp");
}

void WindowTest::cleanup() { closer_.reset(); }

std::unique_ptr<TForm1> WindowTest::Open() {
  auto form =
      std::make_unique<TForm1>([this](std::string Code, TColor BarColor, std::int16_t FontSize, std::int16_t Angle,
                                      TColor FillColor, bool ToClipboard, bool Validate, bool Invert) {
        calls_.push_back({Code, BarColor, FontSize, Angle, FillColor, ToClipboard, Validate, Invert});
        return CreateEan13Bitmap(Code, BarColor, FontSize, Angle, FillColor, ToClipboard, Validate, Invert);
      });
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("the window did not become active");
  return form;
}

void WindowTest::startUp() {
  auto form = Open();
  // The window as laid out.
  QCOMPARE(form->windowTitle(), QStringLiteral(" Quillorin"));
  QVERIFY(form->windowFlags().testFlag(Qt::Tool));
  QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
  QCOMPARE(form->size(), QSize(228, 112));
  QCOMPARE(form->minimumSize(), form->maximumSize());
  QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
  // Centred; the offscreen platform then shifts it by its fake 2-pixel frame.
  const QPoint offCentre = form->geometry().center() - form->screen()->availableGeometry().center();
  QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2, qPrintable(QString::number(offCentre.x())));
  QCOMPARE(QFontInfo(form->MaskEdit1->font()).family(), QStringLiteral("Liberation Sans"));
  QVERIFY(QFontInfo(form->MaskEdit1->font()).bold());
  QCOMPARE(form->MaskEdit1->font().pointSize(), 8);
  struct Control {
    QWidget* widget;
    QRect geometry;
    const char* hint;
  };
  for (const Control& c : {Control{form->MaskEdit1, {8, 8, 99, 21}, "Введите код товара EAN-13"},
                           Control{form->SpeedButton1, {138, 8, 84, 21}, "Проверить валидность и нарисовать"},
                           Control{form->Image2, {115, 10, 16, 16}, "Печать"},
                           Control{form->Image1, {8, 33, 210, 75}, "Перевернуть и изменить цвет..."}}) {
    QCOMPARE(c.widget->geometry(), c.geometry);
    QCOMPARE(c.widget->toolTip(), QString::fromUtf8(c.hint));
    QCOMPARE(c.widget->toolTipDuration(), 2500);
  }
  QCOMPARE(form->SpeedButton1->text(), QStringLiteral("> проверить <"));
  QVERIFY(form->SpeedButton1->autoRaise());
  // The glyph is drawn transparently: its silver shows the white window.
  const QImage grab = form->grab().toImage();
  QCOMPARE(QColor(grab.pixel(115, 10 + 15)), QColor(Qt::white));
  QCOMPARE(QColor(grab.pixel(115 + 5, 10 + 2)), QColor(Qt::white));  // the sheet's own white
  QCOMPARE(QColor(grab.pixel(115 + 4, 10 + 1)), QColor(Qt::black));  // its outline

  // The default code, drawn and copied, with no message.
  QCOMPARE(form->MaskEdit1->Code(), kDefaultCode);
  QCOMPARE(Shown(*form), Expected(kDefaultCode, clBlack, 0));
  QCOMPARE(OnClipboard(), Shown(*form));
  // Beside the picture, the same drawing as SVG.
  // (cairo numbers its surfaces per process, so the numbers are left out.)
  const auto unnumbered = [](QString svg) { return svg.replace(QRegularExpression("surface[0-9]+"), "surface"); };
  const QByteArray svg = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
  QVERIFY(svg.contains("width=\"157.5pt\" height=\"56.25pt\""));  // 210 x 75 pixels at 96 dpi
  QCOMPARE(unnumbered(QString::fromUtf8(svg)), unnumbered(QString::fromStdString(DrawingSvg(TShownDrawing{
                                                   kDefaultCode.toStdString(), clBlack, 10, 0, clBlack}))));
  QVERIFY(closer_->boxes.empty());

  // The field is the only control that takes the keyboard, and its cursor
  // starts at the first position, so that thirteen digits typed replace the code.
  QCOMPARE(QApplication::focusWidget(), form->MaskEdit1);
  QCOMPARE(form->MaskEdit1->cursorPosition(), 0);
  QTest::keyClicks(form->MaskEdit1, QStringLiteral("4006381333931"));
  QCOMPARE(form->MaskEdit1->Code(), QStringLiteral("4006381333931"));
  QCOMPARE(Shown(*form), Expected(QStringLiteral("4006381333931"), clBlack, 0));
  QCOMPARE(beeps_, 0);
  QVERIFY(closer_->boxes.empty());
  QTest::keyClick(form->MaskEdit1, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form->MaskEdit1);
  QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form->MaskEdit1);

  // Closing the tool window ends the program's event loop (a tool window
  // would not, by Qt's default).
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  QTimer::singleShot(0, form.get(), [&] { form->close(); });
  QTimer bound;  // only against a hang: ends the loop in any case
  bound.setSingleShot(true);
  connect(&bound, &QTimer::timeout, qApp, &QCoreApplication::quit);
  bound.start(10000);
  QCoreApplication::exec();
  QVERIFY(bound.isActive());
  QCOMPARE(lastClosed.count(), 1);
}

// Hints wake after 500 ms (Qt's own default is 700): resting the pointer on a
// control shows its hint.
void WindowTest::hints() {
  auto form = Open();
  QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
  QCOMPARE(form->Image2->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, form->Image2), 500);
  QTest::mouseMove(form->windowHandle(), CentreIn(*form, form->Image2) - QPoint(2, 2));
  QTest::mouseMove(form->windowHandle(), CentreIn(*form, form->Image2));
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
  QCOMPARE(QToolTip::text(), QString::fromUtf8("Печать"));
  QToolTip::hideText();
}

// The parameters each handler draws with, and that the picture drawn is the
// one shown and the one on the clipboard.
// clang-format off
void WindowTest::handlers_data() {
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("code");
  QTest::addColumn<TColor>("bar");
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("angle");
  QTest::addColumn<TColor>("fill");
  QTest::addColumn<bool>("validate");
  QTest::newRow("FormCreate") << int(Create) << kDefaultCode << clBlack << 10 << 0 << clBlack << true;
  QTest::newRow("SpeedButton1Click") << int(ClickButton) << kDefaultCode << clBlue << 10 << 0 << clBlack << true;
  QTest::newRow("MaskEdit1Change") << int(TypeDigit) << "4370148114995" << clBlack << 10 << 0 << clRed << false;
  QTest::newRow("Image1DblClick") << int(DoubleClickPicture) << kDefaultCode << clRed << 10 << 180 << clRed << false;
}
// clang-format on

void WindowTest::handlers() {
  QFETCH(int, action);
  QFETCH(QString, code);
  QFETCH(TColor, bar);
  QFETCH(int, size);
  QFETCH(int, angle);
  QFETCH(TColor, fill);
  QFETCH(bool, validate);

  auto form = Open();
  if (action != Create) calls_.clear();
  switch (action) {
    case ClickButton:
      QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, CentreIn(*form, form->SpeedButton1));
      break;
    case TypeDigit:
      form->MaskEdit1->setCursorPosition(12);
      QTest::keyClick(form->MaskEdit1, '5');
      break;
    case DoubleClickPicture:  // press, release, double click, release, as from a real mouse
      QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, CentreIn(*form, form->Image1));
      break;
  }
  QCOMPARE(calls_.size(), size_t(1));
  const DrawCall& call = calls_.front();
  QCOMPARE(QString::fromStdString(call.code), code);
  QCOMPARE(call.bar, bar);
  QCOMPARE(call.size, size);
  QCOMPARE(call.angle, angle);
  QCOMPARE(call.fill, fill);
  QVERIFY(call.clipboard);
  QCOMPARE(call.validate, validate);
  QVERIFY(!call.invert);
  QCOMPARE(Shown(*form), Expected(code, bar, angle));
  QCOMPARE(form->Image1->size(), QSize(210, 75));
  QCOMPARE(OnClipboard(), Shown(*form));
  QVERIFY(closer_->boxes.empty());
}

void WindowTest::verificationMessage() {
  auto form = Open();
  form->MaskEdit1->setCursorPosition(12);
  QTest::keyClick(form->MaskEdit1, '8');  // a wrong check digit; typing does not verify
  QVERIFY(closer_->boxes.empty());
  QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
  QCOMPARE(closer_->boxes.size(), size_t(1));
  const SeenBox& box = closer_->boxes.front();
  QCOMPARE(box.title, QStringLiteral("Error code..."));
  QCOMPARE(box.text, QStringLiteral("проверка валидности не пройдена!"));
  QCOMPARE(box.icon, QMessageBox::NoIcon);
  QCOMPARE(box.modality, Qt::NonModal);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  // Drawn after the message all the same.
  QCOMPARE(Shown(*form), Expected("4370148114998", clBlue, 0));
  QCOMPARE(OnClipboard(), Shown(*form));
}

// The button's drawing waits on the verification message; meanwhile the
// picture is double-clicked (window input, which a modal box would block).
// The waiting drawing must not replace the newer picture or clipboard.
void WindowTest::newestDrawingWins() {
  auto form = Open();
  form->MaskEdit1->setCursorPosition(12);
  QTest::keyClick(form->MaskEdit1, '8');
  closer_->onBox = [&](const SeenBox&) {
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, CentreIn(*form, form->Image1));
  };
  calls_.clear();
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, CentreIn(*form, form->SpeedButton1));
  QCOMPARE(closer_->boxes.size(), size_t(1));
  QCOMPARE(calls_.size(), size_t(2));  // the button's and, inside it, the double click's
  const QImage red = Expected("4370148114998", clRed, 180);
  QCOMPARE(Shown(*form), red);
  QCOMPARE(OnClipboard(), red);
  // The next drawing replaces it as usual.
  closer_->onBox = nullptr;
  QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
  QCOMPARE(Shown(*form), Expected("4370148114998", clBlue, 0));
  QCOMPARE(OnClipboard(), Shown(*form));
}

// Key sequences on the field holding the default code, with the changes they
// make (the field's text at each), the beeps, and the error boxes shown.
// clang-format off
void WindowTest::maskedField_data() {
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("pasted");  // put on the clipboard first
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QStringList>("changes");
  QTest::addColumn<int>("beeps");
  QTest::addColumn<QStringList>("errors");
  QTest::addColumn<int>("finalCursor");  // -1: not checked

  const QStringList none;
  QTest::newRow("digit overwrites") << 12 << 0 << "" << "8" << QStringList{"4370148114998"} << 0 << none << 13;
  QTest::newRow("same digit still a change") << 0 << 0 << "" << "4" << QStringList{kDefaultCode} << 0 << none << 1;
  QTest::newRow("letter refused") << 3 << 0 << "" << "a" << none << 1 << none << 3;
  QTest::newRow("space refused") << 3 << 0 << "" << " " << none << 1 << none << 3;
  QTest::newRow("another script's digit refused") << 3 << 0 << "" << "{0663}" << none << 1 << none << 3;
  QTest::newRow("digit past the end refused") << 13 << 0 << "" << "5" << none << 1 << none << 13;
  QTest::newRow("letter over a selection refused") << 2 << 3 << "" << "x" << none << 1 << none << -1;
  QTest::newRow("Backspace blanks") << 4 << 0 << "" << "<BS>" << QStringList{"437 148114997"} << 0
                                    << QStringList{kSpaceError} << 3;
  QTest::newRow("Delete blanks") << 0 << 0 << "" << "<Del>" << QStringList{" 370148114997"} << 0
                                 << QStringList{kSpaceError} << 0;
  QTest::newRow("cut blanks") << 2 << 3 << "" << "^X" << QStringList{"43   48114997"} << 0
                              << QStringList{kSpaceError} << 2;
  QTest::newRow("digit over a selection: two changes")
      << 2 << 3 << "" << "8" << QStringList{"43   48114997", "438  48114997"} << 0
      << QStringList{kSpaceError, kSpaceError} << 3;
  QTest::newRow("paste over a selection: two changes")
      << 2 << 3 << "999" << "^V" << QStringList{"43   48114997", "4399948114997"} << 0
      << QStringList{kSpaceError} << 5;
  QTest::newRow("paste stops at a non-digit")
      << 2 << 3 << "9x9" << "^V" << QStringList{"43   48114997", "439  48114997"} << 1
      << QStringList{kSpaceError, kSpaceError} << 3;
  QTest::newRow("paste of no digits only blanks")
      << 2 << 3 << "ab" << "^V" << QStringList{"43   48114997"} << 1 << QStringList{kSpaceError} << 2;
  QTest::newRow("paste stops at the end") << 11 << 0 << "123" << "^V" << QStringList{"4370148114912"} << 1
                                          << none << 13;
  QTest::newRow("paste exactly filling the field") << 10 << 0 << "123" << "^V" << QStringList{"4370148114123"}
                                                   << 0 << none << 13;
  QTest::newRow("Enter with an unfilled position")
      << 4 << 0 << "" << "<BS><End><Ret>" << QStringList{"437 148114997"} << 1
      << QStringList{kSpaceError, kInvalidInput} << 3;
  QTest::newRow("Enter with two unfilled positions")
      << 4 << 0 << "" << "<BS><End><BS><Ret>" << QStringList{"437 148114997", "437 14811499 "} << 1
      << QStringList{kSpaceError, kSpaceError, kInvalidInput} << 3;
  QTest::newRow("Enter when complete") << 12 << 0 << "" << "8<Ret>" << QStringList{"4370148114998"} << 0 << none
                                       << 13;
  QTest::newRow("Enter without editing") << 4 << 0 << "" << "<Ret>" << none << 0 << none << 4;
  QTest::newRow("Escape abandons the changes")
      << 4 << 0 << "" << "<BS>8<Esc>" << QStringList{"437 148114997", "4378148114997", kDefaultCode} << 0
      << QStringList{kSpaceError} << -1;
  // The focus leaving and coming back in the middle of editing keeps the
  // text Escape goes back to.
  QTest::newRow("Escape after the focus went away and back")
      << 4 << 0 << "" << "<BS><Focus>8<Esc>" << QStringList{"437 148114997", "4378148114997", kDefaultCode} << 0
      << QStringList{kSpaceError} << -1;
  QTest::newRow("Escape without editing") << 4 << 0 << "" << "<Esc>" << none << 0 << none << 4;
}
// clang-format on

void WindowTest::maskedField() {
  QFETCH(int, cursor);
  QFETCH(int, selected);
  QFETCH(QString, pasted);
  QFETCH(QString, keys);
  QFETCH(QStringList, changes);
  QFETCH(int, beeps);
  QFETCH(QStringList, errors);
  QFETCH(int, finalCursor);

  auto form = Open();
  TMaskEdit* field = form->MaskEdit1;
  QStringList seen;
  connect(field, &TMaskEdit::Change, this, [&] { seen << field->Code(); });
  if (!pasted.isEmpty()) QGuiApplication::clipboard()->setText(pasted);
  field->setCursorPosition(cursor);
  if (selected > 0) field->setSelection(cursor, selected);

  Type(field, keys);
  QCOMPARE(seen, changes);
  QCOMPARE(beeps_, beeps);
  QCOMPARE(closer_->Texts(), errors);
  QCOMPARE(field->Code(), changes.isEmpty() ? kDefaultCode : changes.back());
  QCOMPARE(field->Code().size(), TMaskEdit::kLength);
  if (finalCursor >= 0) QCOMPARE(field->cursorPosition(), finalCursor);
}

// The field's own menu pastes through the same filter as Ctrl+V.
void WindowTest::contextMenuPaste() {
  auto form = Open();
  TMaskEdit* field = form->MaskEdit1;
  QStringList seen;
  connect(field, &TMaskEdit::Change, this, [&] { seen << field->Code(); });
  QGuiApplication::clipboard()->setText(QString::fromUtf8("99\u0663"));  // and a digit of another script
  field->setSelection(2, 3);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &event);
  QMenu* menu = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
  QVERIFY(menu);
  const QString pasteKey = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().endsWith(pasteKey)) paste = a;
  QVERIFY(paste);
  paste->trigger();
  menu->close();
  QCOMPARE(seen, (QStringList{"43   48114997", "4399 48114997"}));
  QCOMPARE(beeps_, 1);
}

// The error box's caption comes from the executable's name, and its message
// ends with a full stop unless it ends in "." or a character before it.
// clang-format off
void WindowTest::errorBox_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("shown");
  QTest::newRow("the program's own") << "Quillorin" << "Printer jammed" << "Quillorin" << "Printer jammed.";
  QTest::newRow("capitals and suffix") << "QUILLORIN.EXE" << "Out of paper." << "Quillorin" << "Out of paper.";
  QTest::newRow("first letter kept") << "quillorin.tool.bin" << "Done!" << "quillorin" << "Done!";
  QTest::newRow("Cyrillic last") << "Quillorin" << "Печать" << "Quillorin" << "Печать.";
}
// clang-format on

void WindowTest::errorBox() {
  QFETCH(QString, program);
  QFETCH(QString, message);
  QFETCH(QString, caption);
  QFETCH(QString, shown);
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(program);
  auto form = Open();
  printError_ = message.toStdString();
  QTest::mouseClick(form->Image2, Qt::LeftButton);
  QCoreApplication::setApplicationName(name);
  QCOMPARE(closer_->boxes.size(), size_t(1));
  const SeenBox& box = closer_->boxes.front();
  QCOMPARE(box.title, caption);
  QCOMPARE(box.text, shown);
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.modality, Qt::ApplicationModal);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QTRY_COMPARE(QApplication::activeWindow(), form.get());  // the keyboard comes back
}

// clang-format off
void WindowTest::errorKeepsPicture_data() {
  QTest::addColumn<bool>("heldClipboard");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("error");
  QTest::newRow("unfilled position") << false << "<BS>" << kSpaceError;
  QTest::newRow("clipboard held") << true << "8" << QStringLiteral("Cannot open clipboard.");
}
// clang-format on

void WindowTest::errorKeepsPicture() {
  QFETCH(bool, heldClipboard);
  QFETCH(QString, keys);
  QFETCH(QString, error);
  auto form = Open();
  const QImage before = Shown(*form);
  failClipboard_ = heldClipboard;
  form->MaskEdit1->setCursorPosition(12);
  Type(form->MaskEdit1, keys);
  QCOMPARE(closer_->Texts(), QStringList{error});
  QCOMPARE(Shown(*form), before);
  failClipboard_ = false;
  QCOMPARE(OnClipboard(), before);
}

void WindowTest::startUpError() {
  failClipboard_ = true;
  auto form = Open();
  QCOMPARE(closer_->Texts(), QStringList{"Cannot open clipboard."});
  QVERIFY(form->isVisible());
  QVERIFY(form->Image1->Picture().Empty());
  QCOMPARE(form->Image1->size(), QSize(105, 62));
  QVERIFY(QGuiApplication::clipboard()->image().isNull());
  failClipboard_ = false;
  form->MaskEdit1->setCursorPosition(0);
  QTest::keyClick(form->MaskEdit1, '4');
  QCOMPARE(Shown(*form), Expected(kDefaultCode, clBlack, 0));
}

// Real mouse sequences: a click on the barcode draws nothing, a double click
// draws once, a double click on the glyph prints once.
void WindowTest::clicks() {
  auto form = Open();
  calls_.clear();
  QWindow* window = form->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, CentreIn(*form, form->Image1));
  QCOMPARE(calls_.size(), size_t(0));
  QTest::mouseDClick(window, Qt::LeftButton, {}, CentreIn(*form, form->Image1));
  QTest::mouseDClick(window, Qt::LeftButton, {}, CentreIn(*form, form->Image1));
  QCOMPARE(calls_.size(), size_t(2));
  QCOMPARE(Shown(*form), Expected(kDefaultCode, clRed, 180));  // the same, not turned back
  QVERIFY(prints_.isEmpty());
  QTest::mouseDClick(window, Qt::LeftButton, {}, CentreIn(*form, form->Image2));
  QCOMPARE(prints_, QStringList{"screen.bmp"});
}

// clang-format off
void WindowTest::printing_data() {
  QTest::addColumn<bool>("heldAtStart");  // the window opens without a picture
  QTest::addColumn<bool>("turnFirst");    // double-click the barcode first
  QTest::addColumn<bool>("fileBlocked");  // a folder named screen.bmp
  QTest::addColumn<bool>("noLp");         // the real print command, with no lp to be found
  QTest::addColumn<bool>("failingLp");    // the real print command, with an lp that refuses
  QTest::addColumn<bool>("acceptingLp");  // the real print command, with an lp that accepts
  QTest::addColumn<int>("fileBytes");     // -1: no file; 0: empty; 1: the shown picture
  QTest::addColumn<QStringList>("prints");
  QTest::addColumn<QString>("error");     // the start of the error box's text
  const QStringList once{"screen.bmp"};
  QTest::newRow("start-up picture") << false << false << false << false << false << false << 1 << once << "";
  QTest::newRow("after a double click") << false << true << false << false << false << false << 1 << once << "";
  QTest::newRow("no picture") << true << false << false << false << false << false << 0 << once << "";
  QTest::newRow("file cannot be created") << false << false << true << false << false << false << -1
                                          << QStringList{} << "Cannot create file screen.bmp.";
  QTest::newRow("print command missing") << false << false << false << true << false << false << 1
                                         << QStringList{} << "Cannot start the print command lp: ";
  QTest::newRow("print command refuses") << false << false << false << false << true << false << 1
                                         << QStringList{}
                                         << "The print command lp failed: lp: Error - No default destination.";
  QTest::newRow("print command accepts") << false << false << false << false << false << true << 1
                                         << QStringList{} << "";
}
// clang-format on

void WindowTest::printing() {
  QFETCH(bool, heldAtStart);
  QFETCH(bool, turnFirst);
  QFETCH(bool, fileBlocked);
  QFETCH(bool, noLp);
  QFETCH(bool, failingLp);
  QFETCH(bool, acceptingLp);
  QFETCH(int, fileBytes);
  QFETCH(QStringList, prints);
  QFETCH(QString, error);

  failClipboard_ = heldAtStart;
  auto form = Open();
  failClipboard_ = false;
  closer_->boxes.clear();
  if (turnFirst) QTest::mouseDClick(form->Image1, Qt::LeftButton);
  if (fileBlocked) QVERIFY(QDir().mkdir("screen.bmp"));
  const QByteArray path = qgetenv("PATH");
  PrintHandler recording;
  const bool realCommand = noLp || failingLp || acceptingLp;
  QString bin = dir_.path();
  if (realCommand) {
    recording = SetPrintHandler(StartPrintCommand);
    if (failingLp || acceptingLp) {
      // An lp that records its arguments, then either accepts the request or
      // refuses it as CUPS's does with no default destination.
      bin += failingLp ? "/failing-lp" : "/accepting-lp";
      QVERIFY(QDir().mkpath(bin));
      QFile::remove(bin + "/lp.args");
      QFile lp(bin + "/lp");
      QVERIFY(lp.open(QIODevice::WriteOnly));
      lp.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.args.part\" && /bin/mv \"$0.args.part\" \"$0.args\"\n");
      lp.write(failingLp ? "echo 'lp: Error - No default destination.' >&2\nexit 1\n" : "exit 0\n");
      lp.close();
      lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.toLocal8Bit());
  }
  QTest::mouseClick(form->Image2, Qt::LeftButton);
  if (realCommand) {
    qputenv("PATH", path);
    SetPrintHandler(recording);
  }
  if (failingLp) QTRY_VERIFY_WITH_TIMEOUT(!closer_->boxes.empty(), 10000);  // the refusal comes later
  if (failingLp || acceptingLp) {
    // Printed at the picture's own size, and the file never taken for an option.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bin + "/lp.args"), 10000);
    QFile argsFile(bin + "/lp.args");
    QVERIFY(argsFile.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromLocal8Bit(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    const qsizetype scaling = args.indexOf(QStringLiteral("print-scaling=none"));
    QVERIFY2(scaling > 0 && args[scaling - 1] == QLatin1String("-o"), qPrintable(args.join(' ')));
    QVERIFY2(args.size() >= 2 && args.mid(args.size() - 2) == (QStringList{"--", "screen.bmp"}),
             qPrintable(args.join(' ')));
  }
  if (fileBlocked) QVERIFY(QDir().rmdir("screen.bmp"));

  QCOMPARE(prints_, prints);
  if (error.isEmpty()) {
    QVERIFY(closer_->boxes.empty());
  } else {
    QCOMPARE(closer_->boxes.size(), size_t(1));
    QVERIFY2(closer_->boxes.front().text.startsWith(error), qPrintable(closer_->boxes.front().text));
  }
  QFile file("screen.bmp");
  QCOMPARE(file.exists(), fileBytes >= 0);
  if (fileBytes == 0) QCOMPARE(file.size(), 0);
  if (fileBytes > 0) {
    const QImage saved("screen.bmp", "BMP");
    QCOMPARE(Rgb(saved), Shown(*form));
    QCOMPARE(saved.dotsPerMeterX(), 3780);  // 96 dots per inch: printed at its size on screen
    TBitmap picture;
    AssignQImage(picture, saved);
    QCOMPARE(DecodeEan13(picture), kDefaultCode.toStdString());
  }
}

// The picture's context menu offers "Save as...", and only when a picture is shown.
void WindowTest::saveAsMenu() {
  failClipboard_ = true;  // the window opens without a picture
  auto form = Open();
  failClipboard_ = false;
  closer_->boxes.clear();
  for (bool pictureShown : {false, true}) {
    if (pictureShown) QTest::mouseDClick(form->Image1, Qt::LeftButton);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form->Image1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Image1, &event);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().front()->text(), QStringLiteral("Save as..."));
    QCOMPARE(menu->actions().front()->isEnabled(), pictureShown);
    menu->close();
  }
  QVERIFY(calls_.size() >= 1);
  QVERIFY(closer_->boxes.empty());
}

// "Save as..." asks in one dialog for the window's life (a new one each time
// would fill Qt's pixmap cache anew), opened each time as if new: the PNG
// filter and the shown code's name. The chosen filter's extension is added
// to a name without one.
void WindowTest::saveAsDialog() {
  auto form = Open();
  QTest::mouseDClick(form->Image1, Qt::LeftButton);
  const QString code = QString::fromStdString(form->MaskEdit1->Text());
  // Opens the menu's "Save as..." and hands the dialog to answer once it shows.
  const auto saveAs = [&](const std::function<void(QFileDialog&)>& answer) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form->Image1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Image1, &event);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    QVERIFY(menu);
    bool answered = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible() && !answered) {
          answered = true;
          answer(*d);
        }
    });
    poll.start(10);
    menu->actions().front()->trigger();
    QVERIFY(answered);
  };
  QPointer<QFileDialog> first;
  saveAs([&](QFileDialog& d) {
    first = &d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Save as..."));
    QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(d.nameFilters(), (QStringList{"PNG (*.png)", "BMP (*.bmp)", "SVG (*.svg)", "PDF (*.pdf)"}));
    QCOMPARE(d.selectedNameFilter(), QStringLiteral("PNG (*.png)"));
    QCOMPARE(QFileInfo(d.selectedFiles().value(0)).fileName(), code + ".png");
    d.selectNameFilter(QStringLiteral("SVG (*.svg)"));
    auto* typed = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));  // Qt's own dialog, as typed in
    QVERIFY(typed);
    typed->setText(QStringLiteral("chosen"));
    static_cast<QDialog&>(d).accept();  // as the Save button does
  });
  QVERIFY(QFile("chosen.svg").open(QIODevice::ReadOnly));
  QVERIFY(first);
  saveAs([&](QFileDialog& d) {
    QCOMPARE(&d, first.data());
    QCOMPARE(d.selectedNameFilter(), QStringLiteral("PNG (*.png)"));
    QCOMPARE(QFileInfo(d.selectedFiles().value(0)).fileName(), code + ".png");
    d.reject();
  });
  QVERIFY2(first, "the dialog is kept for the next time");
  QVERIFY(closer_->boxes.empty());
  QVERIFY(QFile::remove("chosen.svg"));
}

// clang-format off
void WindowTest::saveShownDrawing_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("error");  // the start of the error box's text
  QTest::newRow("png") << "shown.png" << "";
  QTest::newRow("bmp") << "shown.BMP" << "";
  QTest::newRow("svg") << "shown.svg" << "";
  QTest::newRow("pdf") << "shown.pdf" << "";
  QTest::newRow("another extension") << "shown.jpg" << "Cannot save shown.jpg: give it the extension";
  QTest::newRow("no folder") << "no/such/shown.png" << "Cannot create file no/such/shown.png";
  // The file and the system's reason, as the command-line tool gives them.
  QTest::newRow("no folder, the reason") << "no/such/shown.png"
                                         << "Cannot create file no/such/shown.png: No such file or directory.";
  QTest::newRow("a full device") << "full.png" << "Stream write error writing full.png: No space left on device.";
}
// clang-format on

// The shown drawing (here the double click's red half turn) saved: the
// pictures are the shown one, the vector files the same symbol at its size,
// and every file reads back as the code.
void WindowTest::saveShownDrawing() {
  QFETCH(QString, name);
  QFETCH(QString, error);
  auto form = Open();
  QTest::mouseDClick(form->Image1, Qt::LeftButton);
  closer_->boxes.clear();
  QFile::remove(name);
  const bool toFullDevice = name == "full.png";  // a link to /dev/full: written into, and full
  if (toFullDevice) QVERIFY(QFile::link("/dev/full", name));
  form->SaveShownDrawing(name.toStdString());
  if (!error.isEmpty()) {
    QCOMPARE(closer_->boxes.size(), size_t(1));
    QVERIFY2(closer_->boxes.front().text.startsWith(error), qPrintable(closer_->boxes.front().text));
    if (toFullDevice) {
      QVERIFY(QFileInfo(name).isSymLink() && QFileInfo(name).symLinkTarget() == "/dev/full");
      QVERIFY(QFile::remove(name));
    }
    QVERIFY(!QFile::exists(name));
    return;
  }
  QVERIFY(closer_->boxes.empty());
  QImage read;
  const QString ext = name.section('.', -1).toLower();
  if (ext == "png" || ext == "bmp") {
    read = QImage(name);
    QCOMPARE(Rgb(read), Shown(*form));
    QCOMPARE(read.dotsPerMeterX(), 3780);
  } else {
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 210 x 75 pixels at 96 dpi: 157.5 x 56.25 points.
    if (ext == "svg") {
      QVERIFY(bytes.contains("width=\"157.5pt\" height=\"56.25pt\""));
    } else {
      QVERIFY(bytes.startsWith("%PDF"));
      QVERIFY(bytes.contains("/MediaBox [ 0 0 157.5 56.25 ]"));
    }
    const QString png = name + ".png";
    const QStringList args = ext == "svg" ? QStringList{"-d", "300", "-p", "300", "-b", "white", name, "-o", png}
                                          : QStringList{"-r", "300", "-png", "-singlefile", name, name};
    QCOMPARE(QProcess::execute(ext == "svg" ? "rsvg-convert" : "pdftoppm", args), 0);
    read = QImage(png);
    QVERIFY(!read.isNull());
    // The first guard bar, turned: shown at (194, 14), here 300 / 96 times as far in.
    QCOMPARE(Shown(*form).pixel(194, 14), QColor(Qt::red).rgb());
    QCOMPARE(Rgb(read).pixel(static_cast<int>(194.5 * 300 / 96), static_cast<int>(14.5 * 300 / 96)),
             QColor(Qt::red).rgb());
  }
  TBitmap picture;
  AssignQImage(picture, read);
  QCOMPARE(DecodeEan13(picture), kDefaultCode.toStdString());
}

// A copy made before any input, as the window makes its start-up picture's
// on Wayland, with the compositor played by the test: whether the program
// holds the clipboard is what the test says. Refused at once, the copy is
// the error box and is made again at the first key. Accepted, and then
// another program takes the clipboard: the first key leaves that program's
// clipboard alone.
void WindowTest::waylandCopyBeforeInput_data() {
  QTest::addColumn<bool>("refused");
  QTest::newRow("refused at once") << true;
  QTest::newRow("accepted, then taken by another program") << false;
}

void WindowTest::waylandCopyBeforeInput() {
  QFETCH(bool, refused);
  QStringList errors;
  const ErrorBoxHandler before =
      SetErrorBoxHandler([&errors](const std::string& message) { errors << QString::fromStdString(message); });
  bool owned = true;
  {
    WaylandClipboard wayland([&owned] { return owned; });
    QWidget input;
    input.show();
    input.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    wayland.Assign(picture);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    if (!refused) QTest::qWait(700);  // longer than the compositor is given to refuse it
    owned = false;                    // cancelled, or another program's copy
    QGuiApplication::clipboard()->setText(QStringLiteral("another program's"));
    if (refused) QTRY_COMPARE_WITH_TIMEOUT(errors, QStringList{QStringLiteral("Cannot open clipboard")}, 5000);
    owned = true;  // a copy made with input is accepted
    QTest::keyClick(&input, Qt::Key_A);
    QTest::qWait(50);
    if (refused) {
      QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    } else {
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("another program's"));
      QVERIFY(QGuiApplication::clipboard()->image().isNull());
      QCOMPARE(errors, QStringList());
    }
  }
  SetErrorBoxHandler(before);
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
