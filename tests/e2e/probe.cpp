// SPDX-License-Identifier: Apache-2.0
// e2e-probe: the small X and picture tools the end-to-end stage needs.
//
//   e2e-probe same A B [X,Y,W,H]   pixels of A (cropped to the rectangle if given)
//                                  equal those of B; prints where they differ
//   e2e-probe shot FILE.png        the whole screen of $DISPLAY as a PNG
//   e2e-probe close WINDOW         sends WM_DELETE_WINDOW to the window, as a
//                                  window manager's close button does
//   e2e-probe ink FILE.png         prints the box of the dark pixels: LEFT TOP
//                                  RIGHT BOTTOM (exclusive), in pixels
//   e2e-probe runs FILE.png ROW    prints the widths of the dark runs along
//                                  pixel row ROW, left to right, in pixels
//
// Exit status 0 when the answer is yes (or the action was done), 1 when the
// pictures differ, 2 on a usage or X error.
#include <QImage>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: e2e-probe same A B [X,Y,W,H] | shot FILE.png | close WINDOW | ink FILE.png | runs FILE.png ROW\n");
  return 2;
}

QString Describe(const QImage& image) { return QStringLiteral("%1x%2").arg(image.width()).arg(image.height()); }

QString Hex(QRgb p) { return QStringLiteral("#%1").arg(p & 0xFFFFFFu, 6, 16, QLatin1Char('0')); }

// Alpha is dropped: an image offered as ARGB with every pixel opaque is the
// same picture as its 24-bit BMP.
int Same(const char* a, const char* b, const char* rect) {
  QImage left(QString::fromLocal8Bit(a)), right(QString::fromLocal8Bit(b));
  if (left.isNull() || right.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", left.isNull() ? a : b);
    return 2;
  }
  if (rect) {
    int x, y, w, h;
    if (std::sscanf(rect, "%d,%d,%d,%d", &x, &y, &w, &h) != 4) return Usage();
    left = left.copy(x, y, w, h);
  }
  left = left.convertToFormat(QImage::Format_RGB32);
  right = right.convertToFormat(QImage::Format_RGB32);
  if (left.size() != right.size()) {
    std::printf("size %s against %s\n", qPrintable(Describe(left)), qPrintable(Describe(right)));
    return 1;
  }
  long differ = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < left.height(); ++y)
    for (int x = 0; x < left.width(); ++x)
      if ((left.pixel(x, y) & 0xFFFFFFu) != (right.pixel(x, y) & 0xFFFFFFu) && differ++ == 0) fx = x, fy = y;
  if (differ == 0) return 0;
  std::printf("%ld of %d pixels differ; first at (%d,%d): %s against %s\n", differ, left.width() * left.height(), fx,
              fy, qPrintable(Hex(left.pixel(fx, fy))), qPrintable(Hex(right.pixel(fx, fy))));
  return 1;
}

int Shot(const char* file) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return std::fprintf(stderr, "cannot open display\n"), 2;
  const Window root = DefaultRootWindow(d);
  XWindowAttributes attr;
  XGetWindowAttributes(d, root, &attr);
  XImage* xi = XGetImage(d, root, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
  if (!xi) return std::fprintf(stderr, "cannot read the screen\n"), 2;
  QImage image(attr.width, attr.height, QImage::Format_RGB32);
  for (int y = 0; y < attr.height; ++y)
    for (int x = 0; x < attr.width; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      image.setPixel(x, y,
                     qRgb(int((p & xi->red_mask) >> __builtin_ctzl(xi->red_mask)),
                          int((p & xi->green_mask) >> __builtin_ctzl(xi->green_mask)),
                          int((p & xi->blue_mask) >> __builtin_ctzl(xi->blue_mask))));
    }
  XDestroyImage(xi);
  XCloseDisplay(d);
  return image.save(QString::fromLocal8Bit(file), "PNG") ? 0 : 2;
}

int Close(const char* id) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return std::fprintf(stderr, "cannot open display\n"), 2;
  const Window w = std::strtoul(id, nullptr, 0);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  // A window manager only sends the message to windows that ask for it.
  Atom* list = nullptr;
  int n = 0;
  bool asks = false;
  if (XGetWMProtocols(d, w, &list, &n)) {
    for (int i = 0; i < n; ++i) asks |= list[i] == del;
    XFree(list);
  }
  if (!asks) {
    std::fprintf(stderr, "window %s does not take WM_DELETE_WINDOW\n", id);
    XCloseDisplay(d);
    return 2;
  }
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(del);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}

// Where a printed page carries ink: pixels darker than mid grey.
int Ink(const char* file) {
  const QImage image = QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_Grayscale8);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", file);
    return 2;
  }
  int left = image.width(), top = image.height(), right = 0, bottom = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      if (row[x] < 128) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
  }
  if (right == 0) return 1;
  std::printf("%d %d %d %d\n", left, top, right, bottom);
  return 0;
}

// The bars a row crosses: the lengths of its runs darker than mid grey.
int Runs(const char* file, const char* rowText) {
  const QImage image = QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_Grayscale8);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", file);
    return 2;
  }
  char* end = nullptr;
  const long row = std::strtol(rowText, &end, 10);
  if (*end != '\0' || row < 0 || row >= image.height()) {
    std::fprintf(stderr, "row %s is not in %s\n", rowText, file);
    return 2;
  }
  const uchar* pixels = image.constScanLine(static_cast<int>(row));
  int run = 0;
  const char* separator = "";
  for (int x = 0; x <= image.width(); ++x) {
    if (x < image.width() && pixels[x] < 128) {
      ++run;
    } else if (run > 0) {
      std::printf("%s%d", separator, run);
      separator = " ";
      run = 0;
    }
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 || argc == 5) {
    if (std::strcmp(argv[1], "same") == 0) return Same(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (argc == 4 && std::strcmp(argv[1], "runs") == 0) return Runs(argv[2], argv[3]);
  } else if (argc == 3) {
    if (std::strcmp(argv[1], "shot") == 0) return Shot(argv[2]);
    if (std::strcmp(argv[1], "close") == 0) return Close(argv[2]);
    if (std::strcmp(argv[1], "ink") == 0) return Ink(argv[2]);
  }
  return Usage();
}
