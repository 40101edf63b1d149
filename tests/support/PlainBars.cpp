// SPDX-License-Identifier: Apache-2.0
// Plain bar pictures of module patterns, and zbarimg run on a picture file.
#include "PlainBars.h"

#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <memory>

std::unique_ptr<TBitmap> DrawPlainBars(const std::string& modules, int quietLeft, int quietRight, int pixelsPerModule,
                                       int height) {
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  const int border = quietLeft * pixelsPerModule;
  const int width = (quietLeft + static_cast<int>(modules.size()) + quietRight) * pixelsPerModule;
  picture->SetSize(width, height + 2 * border);
  for (std::size_t k = 0; k < modules.size(); ++k) {
    if (modules[k] != '1') continue;
    const int x0 = (quietLeft + static_cast<int>(k)) * pixelsPerModule;
    for (int y = border; y < border + height; ++y)
      for (int x = x0; x < x0 + pixelsPerModule; ++x) picture->SetPixel(x, y, clBlack);
  }
  return picture;
}

std::string ZbarRead(const std::string& pictureFile) {
  // The file names the tests make hold no quote; zbar's messages on stderr
  // (its dbus connection) are no part of the answer.
  const std::string command = "zbarimg -q -Supca.enable -Supce.enable -Sisbn13.enable -Sean2.enable -Sean5.enable '" +
                              pictureFile + "' 2>/dev/null";
  struct Closer {
    void operator()(FILE* f) const { pclose(f); }
  };
  std::unique_ptr<FILE, Closer> pipe(popen(command.c_str(), "r"));
  if (!pipe) return {};
  std::string out;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
