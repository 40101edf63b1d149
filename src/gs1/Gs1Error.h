// SPDX-License-Identifier: Apache-2.0
#pragma once
// GS1 data that cannot be encoded: the message names the AI, its value and the rule.
#include "platform/SysUtils.h"

namespace gs1 {

class Gs1Error : public Exception {
  using Exception::Exception;
};

}  // namespace gs1
