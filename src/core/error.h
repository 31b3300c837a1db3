#pragma once
/// The exception types of the whole host. Every error is a std::exception; the frame, thread and
/// script borders catch them, log them and go on.
#include <stdexcept>
#include <string>

namespace Engine {

/// Base of every error the host raises on purpose.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A caller passed a value that the operation cannot take.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// A value was missing where one is required.
class NullValueError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// An index or key lies outside what the collection holds.
class OutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// The object is not in a state in which the operation makes sense.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// The operation is not offered by this kind of object.
class NotSupportedError : public Error {
public:
    using Error::Error;
};

/// The operation exists in the interface but has no implementation here by design.
class NotImplementedError : public Error {
public:
    using Error::Error;
};

/// A format text whose placeholders do not match its arguments.
class FormatError : public Error {
public:
    using Error::Error;
};

/// A scene object or component was used after it was destroyed.
class DestroyedObjectError : public InvalidOperationError {
public:
    using InvalidOperationError::InvalidOperationError;
};

/// A file or stream operation failed.
class IoError : public Error {
public:
    using Error::Error;
};

/// Data that does not have the form its reader expects.
class DataError : public Error {
public:
    using Error::Error;
};

/// An awaited operation was cancelled through its token.
class OperationCanceledError : public Error {
public:
    OperationCanceledError() : Error("The operation was canceled.") {}
    using Error::Error;
};

}  // namespace Engine
