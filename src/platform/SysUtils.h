// SPDX-License-Identifier: Apache-2.0
#pragma once
// The error classes of the platform layer and the string-to-integer conversion.
// Every error the platform raises derives from Exception, whose what() is the
// message shown to the user (UTF-8).
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
  // With the system's reason beside the message, not in it: the window shows
  // the message as the platform words it, the command line adds the reason.
  Exception(const std::string& message, int systemError, std::string reason = {})
      : std::runtime_error(message), message_(message), systemError_(systemError), reason_(std::move(reason)) {}
  // The whole message, also where it holds a NUL (a code may), which what() would cut.
  const std::string& Message() const { return message_; }
  // The errno the system gave, 0 if none.
  int SystemError() const { return systemError_; }
  // Why, in words: the reason given, else the system's text for the errno,
  // else "".
  std::string Reason() const;

 private:
  std::string message_;
  int systemError_ = 0;
  std::string reason_;
};

// A text that is not a number: "'%s' is not a valid integer value".
class EConvertError : public Exception {
  using Exception::Exception;
};
// A file that cannot be created or replaced: "Cannot create file %s".
class EFCreateError : public Exception {
  using Exception::Exception;
};
// A write that fell short: "Stream write error".
class EWriteError : public Exception {
  using Exception::Exception;
};
// A picture operation that cannot be done (a size out of range, a bad angle).
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};
// Text drawing: no usable font face, or a size that cannot be drawn.
class EFontError : public Exception {
  using Exception::Exception;
};
// The clipboard could not be opened or set: "Cannot open clipboard".
class EClipboardException : public Exception {
  using Exception::Exception;
};
// A masked field left with an unfilled position.
class EDBEditError : public Exception {
  using Exception::Exception;
};

// Decimal integer with an optional sign, no spaces, in the range of int.
// Anything else raises EConvertError naming the whole text.
int StrToInt(const std::string& text);
