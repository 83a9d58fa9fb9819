// The managed runtime's exceptions, as this layer raises them.
//
// They form their own hierarchy under System::Exception, which derives from
// std::exception so that a generic handler still sees them, but from none of
// the standard library's more specific errors: a caller can tell the
// runtime's overflow or bounds errors from std::overflow_error and
// std::out_of_range, which other parts of the library throw with texts of
// their own. Each carries the runtime's usual message unless given another.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace System {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

class SystemException : public Exception {
 public:
  using Exception::Exception;
};

// A member reached through a null reference.
class NullReferenceException : public SystemException {
 public:
  NullReferenceException()
      : SystemException("Object reference not set to an instance of an object.") {}
};

// An array or string index outside [0, length).
class IndexOutOfRangeException : public SystemException {
 public:
  IndexOutOfRangeException()
      : SystemException("Index was outside the bounds of the array.") {}
};

// Raised when a managed object would need more than the runtime can hold,
// such as a string of more than 2^31 - 1 code units.
class OutOfMemoryException : public SystemException {
 public:
  OutOfMemoryException()
      : SystemException("Insufficient memory to continue the execution of the program.") {}
};

class ArithmeticException : public SystemException {
 public:
  using SystemException::SystemException;
};

// An arithmetic result or a size that does not fit, such as an array created
// with a negative length.
class OverflowException : public ArithmeticException {
 public:
  OverflowException()
      : ArithmeticException("Arithmetic operation resulted in an overflow.") {}
  explicit OverflowException(std::string message) : ArithmeticException(std::move(message)) {}
};

// Text that does not have the form a parser requires.
class FormatException : public SystemException {
 public:
  using SystemException::SystemException;
};

class ArgumentException : public SystemException {
 public:
  using SystemException::SystemException;
};

// A null reference or pointer passed where a value is required; the message
// names the parameter.
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& param_name)
      : ArgumentException("Value cannot be null. Parameter name: " + param_name) {}
};

// An index or count outside the range a collection accepts.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(const std::string& param_name)
      : ArgumentException("Index was out of range. Parameter name: " + param_name) {}
  // An empty `param_name` names no parameter, for a fault of several.
  ArgumentOutOfRangeException(const std::string& param_name, const std::string& message)
      : ArgumentException(param_name.empty() ? message
                                             : message + " Parameter name: " + param_name) {}
};

// A call that the object's current state does not allow, such as reading
// the value of an empty nullable.
class InvalidOperationException : public SystemException {
 public:
  using SystemException::SystemException;
};

}  // namespace System
