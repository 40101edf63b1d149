// SPDX-License-Identifier: Apache-2.0
#pragma once
// Seams that record what the code under test asked of the system, installed
// for the lifetime of the object and restored afterwards.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Seams.h"
#include "platform/SysUtils.h"

struct RecordedMessage {
  std::string text, caption;
};

class RecordingMessageBox {
 public:
  RecordingMessageBox()
      : previous_(SetMessageBoxHandler([this](const std::string& t, const std::string& c) {
          messages.push_back({t, c});
        })) {}
  ~RecordingMessageBox() { SetMessageBoxHandler(std::move(previous_)); }
  RecordingMessageBox(const RecordingMessageBox&) = delete;
  RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

  std::vector<RecordedMessage> messages;

 private:
  MessageBoxHandler previous_;
};

// Keeps a copy of every picture placed on the clipboard; with fail set, every
// copy raises "Cannot open clipboard" as a held clipboard does.
class RecordingClipboard {
 public:
  RecordingClipboard()
      : previous_(SetClipboardHandler([this](const TBitmap& picture) {
          ++attempts;
          if (fail) throw EClipboardException("Cannot open clipboard");
          auto copy = std::make_unique<TBitmap>();
          copy->Assign(picture);
          pictures.push_back(std::move(copy));
        })) {}
  ~RecordingClipboard() { SetClipboardHandler(std::move(previous_)); }
  RecordingClipboard(const RecordingClipboard&) = delete;
  RecordingClipboard& operator=(const RecordingClipboard&) = delete;

  bool fail = false;
  int attempts = 0;
  std::vector<std::unique_ptr<TBitmap>> pictures;

 private:
  ClipboardHandler previous_;
};
