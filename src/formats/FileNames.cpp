// SPDX-License-Identifier: Apache-2.0
// File names from codes: digits only, so that no name leaves its folder.
#include "formats/FileNames.h"

#include "platform/ShownText.h"
#include "platform/SysUtils.h"

namespace formats {

std::string PictureFileName(std::string_view code, PictureFormat format, std::string_view addOn) {
  bool digits = code.size() == 13 && (addOn.empty() || addOn.size() == 2 || addOn.size() == 5);
  for (char c : code) digits = digits && c >= '0' && c <= '9';
  for (char c : addOn) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw Exception("refusing to name a file after '" + Printable(code) + "'");
  // Built piece by piece: GCC 12 warns falsely about "+" + std::string.
  std::string name(code);
  if (!addOn.empty()) name.append(1, '+').append(addOn);
  return name + ExtensionFor(format);
}

std::string RetailPictureFileName(const RetailCode& code, PictureFormat format, std::string_view addOn) {
  bool digits = !code.digits.empty() && (addOn.empty() || addOn.size() == 2 || addOn.size() == 5);
  for (char c : code.digits) digits = digits && c >= '0' && c <= '9';
  for (char c : addOn) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw Exception("refusing to name a file after '" + Printable(code.digits) + "'");
  std::string name = RetailTypeName(code.type);
  name += '-';
  name += code.digits;
  if (!addOn.empty()) {
    name += '+';
    name += addOn;
  }
  return name + ExtensionFor(format);
}

}  // namespace formats
