// SPDX-License-Identifier: Apache-2.0
// Reading picture files back: libpng, a BMP reader, the rasterisers.
#include "PictureFiles.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string Shell(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::unique_ptr<TBitmap> ReadPng(const fs::path& file, std::vector<std::uint8_t>* alpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> bgra(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr)) return picture;
  picture->SetSize(static_cast<int>(image.width), static_cast<int>(image.height));
  if (alpha) alpha->clear();
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) {
      const std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * image.width + x) * 4];
      std::uint8_t* q = picture->ScanLine(y) + 3 * x;
      for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>((p[k] * p[3] + 255 * (255 - p[3]) + 127) / 255);
      if (alpha) alpha->push_back(p[3]);
    }
  return picture;
}

std::unique_ptr<TBitmap> ReadBmp(const fs::path& file) {
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto le32 = [&](std::size_t at) {
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  };
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[28] != 24) return picture;
  const std::int32_t offset = le32(10), w = le32(18), h = le32(22);
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  if (w <= 0 || h <= 0 || static_cast<std::size_t>(offset) + stride * static_cast<std::size_t>(h) > bytes.size())
    return picture;
  picture->SetSize(w, h);
  for (int y = 0; y < h; ++y)  // bottom row first
    std::memcpy(picture->ScanLine(y), &bytes[static_cast<std::size_t>(offset) + stride * (h - 1 - y)],
                static_cast<std::size_t>(w) * 3);
  return picture;
}

fs::path Rasterise(const fs::path& file, int dpi) {
  const fs::path png = file.string() + ".png";
  const std::string ext = file.extension().string(), r = std::to_string(dpi);
  if (ext == ".svg") Shell("rsvg-convert -d " + r + " -p " + r + " -b white " + Quote(file) + " -o " + Quote(png));
  if (ext == ".pdf")
    Shell("pdftoppm -r " + r + " -png -singlefile " + Quote(file) + " " + Quote(file.string()) + " && mv " +
          Quote(file.string() + ".png") + " " + Quote(png) + " 2>/dev/null; true");
  if (ext == ".eps")
    Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r" + r + " -sOutputFile=" + Quote(png) + " " +
          Quote(file));
  return png;
}
