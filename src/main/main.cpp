// The window program: the application, the main window, the event loop.
#include <QApplication>

#include "ApplicationStyle.h"
#include "QtSeams.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("quillorin"));
  PrepareApplication(app);
  const QtSeams seams;
  TForm1 Form1;  // draws the first picture (FormCreate) before it is shown
  Form1.show();
  Form1.activateWindow();  // without a window manager nothing else would
  return app.exec();
}
