// SPDX-License-Identifier: Apache-2.0
// File names from codes: digits only, so that no name leaves its folder.
#include "formats/FileNames.h"

#include <cstdint>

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

namespace {

// TYPE-KEY-HASH; the hash (FNV-1a, 64 bits, 48 of them shown) of the type, the data and extra.
std::string MatrixName(const MatrixCode& code, std::string_view extra) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;  // an end no byte of the data makes
  };
  mix(MatrixTypeName(code.type));
  mix(code.data);
  mix(extra);
  std::string name = MatrixTypeName(code.type);
  if (!code.elements.empty()) {
    const std::string& key = code.elements.front().value;
    bool digits = !key.empty() && key.size() <= 20;
    for (char c : key) digits = digits && c >= '0' && c <= '9';
    if (digits) name.append(1, '-').append(key);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  name += '-';
  for (int shift = 44; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
  return name;
}

}  // namespace

std::string MatrixPictureFileName(const MatrixCode& code, PictureFormat format) {
  return MatrixName(code, {}) + ExtensionFor(format);
}

std::string DualPictureFileName(const RetailCode& code, std::string_view addOn, const MatrixCode& matrix,
                                PictureFormat format) {
  // Built by appending: GCC 12 warns falsely about "+" + std::string.
  std::string linear(RetailTypeName(code.type));
  linear.append(1, '+');
  std::string extra = linear;
  extra.append(code.digits).append(1, '+').append(addOn);
  return linear.append(MatrixName(matrix, extra)).append(ExtensionFor(format));
}

}  // namespace formats
