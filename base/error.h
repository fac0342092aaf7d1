#pragma once
// The one error type of the platform layer, and the one place where it is allowed to pass
// unnoticed: a procedure that goes on past a failing step runs that step through ResumeNext.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick {

// Error numbers follow the runtime's: 5 invalid argument, 9 subscript out of range,
// 53 file not found, 61 disk full, 70 permission denied, 75 path/file access error, 76 path not found,
// 91 object not set, 424 object required, 5017 regex syntax error. Anything else is a
// platform-specific code (an HRESULT on Windows).
enum ErrorCode : int32_t {
  kErrInvalidArgument = 5,
  kErrOverflow = 6,
  kErrSubscript = 9,
  kErrDivisionByZero = 11,
  kErrTypeMismatch = 13,
  kErrFileNotFound = 53,
  kErrFileExists = 58,
  kErrDiskFull = 61,
  kErrPermissionDenied = 70,
  kErrPathAccess = 75,
  kErrPathNotFound = 76,
  kErrObjectNotSet = 91,
  kErrObjectRequired = 424,
  kErrRegexSyntax = 5017,
};

class PlatformError : public std::runtime_error {
 public:
  PlatformError(int32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int32_t code() const { return code_; }

 private:
  int32_t code_;
};

// Runs one step; a PlatformError ends the step and nothing else. Returns whether the step
// completed. Every other exception (a programming error) still propagates.
template <class Step>
bool ResumeNext(Step&& step) {
  try {
    step();
    return true;
  } catch (const PlatformError&) {
    return false;
  }
}

}  // namespace tarnwick
