// SPDX-License-Identifier: Apache-2.0
#pragma once
// A file's bytes without the one thing that differs between two runs that
// make it: the time cairo writes into a PDF or an EPS file.
#include <string>

std::string Undated(const std::string& file);
