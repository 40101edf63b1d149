// SPDX-License-Identifier: Apache-2.0
// Which public error each of the layers' exceptions becomes.
#include "api/Translate.h"

#include <new>
#include <quillorin/errors.hpp>

#include "labels/SheetStock.h"
#include "platform/SysUtils.h"
#include "symbol/RetailCode.h"

namespace api {

void RethrowPublic(const std::string& path) {
  try {
    throw;
  } catch (const quillorin::Error&) { throw; } catch (const std::bad_alloc&) {
    throw;
  } catch (const EFontError& e) { throw quillorin::FontError(e.Message()); } catch (const EFCreateError& e) {
    const std::string reason = e.Reason();
    throw quillorin::FileError(e.Message() + (reason.empty() ? "" : ": " + reason), path, e.SystemError());
  } catch (const EWriteError& e) {
    const std::string reason = e.Reason();
    throw quillorin::FileError(e.Message() + " writing " + path + (reason.empty() ? "" : ": " + reason), path,
                               e.SystemError());
  } catch (const labels::SheetError& e) { throw quillorin::SheetError(e.what()); } catch (const ECodeError& e) {
    throw quillorin::CodeError(e.Message(), quillorin::CodeError::Problem::Form, quillorin::CodeError::kNoPosition);
  } catch (const EConvertError& e) {
    throw quillorin::CodeError(e.Message(), quillorin::CodeError::Problem::Character,
                               quillorin::CodeError::kNoPosition);
  } catch (const std::exception& e) { throw quillorin::Error(e.what()); } catch (...) {
    throw quillorin::Error("unknown error");
  }
}

}  // namespace api
