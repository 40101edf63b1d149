// SPDX-License-Identifier: Apache-2.0
// The Qt clipboard, message box, error box, beep and the lp print command.
#include "platform_qt/QtSeams.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <utility>

#include "platform/SysUtils.h"
#include "platform_qt/QtPicture.h"
#include "platform_qt/WaylandClipboard.h"
#include "print/PrintCommand.h"

namespace {

std::unique_ptr<WaylandClipboard> OnWayland() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  return std::make_unique<WaylandClipboard>();
}

ClipboardHandler QtClipboardHandler(WaylandClipboard* wayland) {
  if (!wayland) return AssignQtClipboard;
  return [wayland](const TBitmap& picture) { wayland->Assign(ToQImage(picture)); };
}

}  // namespace

QtSeams::QtSeams()
    : wayland_(OnWayland()),
      messageBox_(SetMessageBoxHandler(ShowQtMessageBox)),
      clipboard_(SetClipboardHandler(QtClipboardHandler(wayland_.get()))),
      errorBox_(SetErrorBoxHandler(ShowQtErrorBox)),
      beep_(SetBeepHandler(QtBeep)),
      print_(SetPrintHandler(StartPrintCommand)) {}

QtSeams::~QtSeams() {
  SetMessageBoxHandler(std::move(messageBox_));
  SetClipboardHandler(std::move(clipboard_));
  SetErrorBoxHandler(std::move(errorBox_));
  SetBeepHandler(std::move(beep_));
  SetPrintHandler(std::move(print_));
}

QString ApplicationTitle() {
  const QString name = QCoreApplication::applicationName().section(QLatin1Char('.'), 0, 0);
  return name.left(1) + name.mid(1).toLower();
}

QString WithFullStop(QString message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) message += QLatin1Char('.');
  return message;
}

namespace {

// The window the keyboard goes back to after a box: the active one, else the
// one last given back. Right after a box closes, without a window manager, no
// window is active yet (the focus change is still on its way from the X
// server), so a second box would otherwise give the keyboard to no one.
QPointer<QWidget>& FocusOwner() {
  static QPointer<QWidget> owner;
  return owner;
}

// Runs a box and then gives the keyboard back to the window that had it:
// without a window manager Qt leaves no window active after a box closes.
template <class Run>
void ReturningFocus(Run&& run) {
  if (QWidget* active = QApplication::activeWindow(); active && !qobject_cast<QMessageBox*>(active))
    FocusOwner() = active;
  const QPointer<QWidget> owner = FocusOwner();
  run();
  if (owner && owner->isVisible()) owner->activateWindow();
}

// Qt reports a lost X11 selection, and a Wayland copy with no seat, only as
// these warnings, so the failure is caught from the message handler while the
// clipboard is being set.
bool clipboardFailed = false;
QtMessageHandler nextHandler = nullptr;

void WatchClipboardWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("Cannot set X11 selection owner")) ||
      text.contains(QLatin1String("Can't set clipboard contents with no wl_seats available")))
    clipboardFailed = true;
  else if (nextHandler)
    nextHandler(type, context, text);
}

}  // namespace

void ShowQtMessageBox(const std::string& text, const std::string& caption) {
  ReturningFocus([&] {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    loop.exec();
  });
}

void AssignQtClipboard(const TBitmap& picture) { SetQtClipboardImage(ToQImage(picture)); }

ClipboardSvgSource& SvgSource() {
  static ClipboardSvgSource source;
  return source;
}

ClipboardSvgSource SetQtClipboardSvgSource(ClipboardSvgSource source) {
  return std::exchange(SvgSource(), std::move(source));
}

namespace {

// What QClipboard::setImage offers, and the drawing as SVG, made when first asked for.
class DrawingMimeData : public QMimeData {
 public:
  explicit DrawingMimeData(ClipboardSvgMaker makeSvg) : makeSvg_(std::move(makeSvg)) {}

  QStringList formats() const override { return QMimeData::formats() << SvgType(); }
  bool hasFormat(const QString& type) const override { return type == SvgType() || QMimeData::hasFormat(type); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType wanted) const override {
    if (type != SvgType()) return QMimeData::retrieveData(type, wanted);
    if (!made_) {
      made_ = true;
      try {
        const std::string text = makeSvg_();
        svg_ = QByteArray(text.data(), qsizetype(text.size()));
      } catch (const std::exception&) {
        // No SVG then; the picture alone is still a faithful copy.
      }
    }
    return svg_;
  }

 private:
  static QString SvgType() { return QStringLiteral("image/svg+xml"); }

  ClipboardSvgMaker makeSvg_;
  mutable bool made_ = false;
  mutable QByteArray svg_;
};

}  // namespace

void SetQtClipboardImage(const QImage& image) {
  ClipboardSvgMaker makeSvg = SvgSource() ? SvgSource()() : nullptr;
  std::unique_ptr<QMimeData> data =
      makeSvg ? std::make_unique<DrawingMimeData>(std::move(makeSvg)) : std::make_unique<QMimeData>();
  data->setImageData(image);
  clipboardFailed = false;
  nextHandler = qInstallMessageHandler(WatchClipboardWarnings);
  QGuiApplication::clipboard()->setMimeData(data.release());
  qInstallMessageHandler(nextHandler);
  if (clipboardFailed) throw EClipboardException("Cannot open clipboard");
}

void ShowQtErrorBox(const std::string& message) {
  ReturningFocus(
      [&] { QMessageBox::critical(nullptr, ApplicationTitle(), WithFullStop(QString::fromStdString(message))); });
}

void QtBeep() { QApplication::beep(); }

void StartPrintCommand(const std::string& file) {
  auto* lp = new QProcess(QCoreApplication::instance());
  lp->setProgram(QStringLiteral("lp"));
  // The same arguments as the command-line tool's: at the size the picture
  // records and upright, the file name after "--".
  QStringList arguments;
  for (const std::string& argument : print::PrintArguments(file, std::nullopt))
    arguments << QString::fromStdString(argument);
  lp->setArguments(arguments);
  lp->setStandardOutputFile(QProcess::nullDevice());  // its "request id is ..." line
  // Not waited for; a refusal (no printer, no scheduler) still reaches the user.
  QObject::connect(lp, &QProcess::finished, lp, [lp](int code, QProcess::ExitStatus status) {
    const QString why = QString::fromLocal8Bit(lp->readAllStandardError()).trimmed();
    lp->deleteLater();
    if (status == QProcess::NormalExit && code == 0) return;
    ShowErrorBox("The print command lp failed" + (why.isEmpty() ? std::string() : ": " + why.toStdString()));
  });
  // Quitting lets a request being handed over finish instead of killing it.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, lp, [lp] {
    lp->disconnect();
    lp->waitForFinished(5000);
  });
  lp->start();
  if (!lp->waitForStarted(5000)) {
    const std::string why = lp->errorString().toStdString();
    delete lp;
    throw Exception("Cannot start the print command lp: " + why);
  }
}
