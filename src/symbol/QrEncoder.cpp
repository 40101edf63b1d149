// SPDX-License-Identifier: Apache-2.0
// libqrencode asked for the symbol; its modules' low bit is the dark one.
#include "symbol/QrEncoder.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "symbol/RetailCode.h"

namespace {

struct CodeDeleter {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

QRecLevel LibraryLevel(QrLevel level) {
  switch (level) {
    case QrLevel::L: return QR_ECLEVEL_L;
    case QrLevel::M: break;
    case QrLevel::Q: return QR_ECLEVEL_Q;
    case QrLevel::H: return QR_ECLEVEL_H;
  }
  return QR_ECLEVEL_M;
}

}  // namespace

char QrLevelLetter(QrLevel level) {
  switch (level) {
    case QrLevel::L: return 'L';
    case QrLevel::M: break;
    case QrLevel::Q: return 'Q';
    case QrLevel::H: return 'H';
  }
  return 'M';
}

QrSymbol EncodeQrCode(std::string_view text, QrLevel level) {
  // As a string, runs of digits and capitals get the modes that take them
  // shortest; text with a NUL byte would end there, so it goes as bytes.
  errno = 0;
  const std::string string(text);
  std::unique_ptr<QRcode, CodeDeleter> code(
      string.find('\0') == std::string::npos
          ? QRcode_encodeString(string.c_str(), 0, LibraryLevel(level), QR_MODE_8, 1)
          : QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                              LibraryLevel(level)));
  if (!code) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw ECodeError("the text (" + std::to_string(text.size()) + " characters) does not fit in a QR Code at level " +
                     QrLevelLetter(level));
  }
  QrSymbol symbol;
  symbol.version = code->version;
  ModuleMatrix& m = symbol.matrix;
  m.rows = m.columns = code->width;
  m.dark.resize(static_cast<std::size_t>(m.rows) * m.columns);
  for (std::size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = code->data[i] & 1;
  return symbol;
}
