// SPDX-License-Identifier: Apache-2.0
#pragma once
// The reader as a module of its own, which quillorin-cli loads only for the
// runs that read pictures back (--verify, the report): zxing-cpp, and the
// time the loader takes over it, stay out of every other run.
#include <string>

#include <vector>

#include "reader/DecodeRetail.h"
#include "reader/DecodeSymbols.h"

class TBitmap;

struct ReaderEntryPoints {
  int version;  // kReaderModuleVersion of the module's build
  std::string (*decodeEan13)(const TBitmap& picture);
  std::string (*decodeEan13WithAddOn)(const TBitmap& picture);
  DecodedRetail (*decodeRetail)(const TBitmap& picture);
  std::vector<DecodedSymbol> (*decodeSymbols)(const TBitmap& picture);
};

// The table itself, for the module's entry point and for a program that
// links this layer rather than loading it.
const ReaderEntryPoints& ReaderTable();

// Raised whenever the table above changes, so that a program never calls
// into a module of another layout.
inline constexpr int kReaderModuleVersion = 2;
inline constexpr char kReaderModuleFile[] = "quillorin-reader.so";
// extern "C" const ReaderEntryPoints* QuillorinReaderEntryPoints();
inline constexpr char kReaderEntryPointsSymbol[] = "QuillorinReaderEntryPoints";
