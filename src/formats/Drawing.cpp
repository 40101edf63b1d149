// SPDX-License-Identifier: Apache-2.0
// Formats and their extensions.
#include "formats/Drawing.h"

namespace formats {

bool IsVector(PictureFormat format) {
  return format == PictureFormat::Svg || format == PictureFormat::Pdf || format == PictureFormat::Eps;
}

const char* ExtensionFor(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp: break;
    case PictureFormat::Png: return ".png";
    case PictureFormat::Svg: return ".svg";
    case PictureFormat::Pdf: return ".pdf";
    case PictureFormat::Eps: return ".eps";
  }
  return ".bmp";
}

}  // namespace formats
