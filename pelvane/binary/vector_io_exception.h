// VectorIOException: a bounds-checked VectorIO read found its bytes missing.
//
// Every such read throws the same text, "Impossibile leggere oltre i limiti
// del vettore"; a default-built exception has none and answers "Unknown
// exception". The texts are constants, so copying the exception never
// allocates and never throws. Catch it as VectorIOException or as
// std::exception.
#pragma once

#include <exception>

class VectorIOException : public std::exception {
 public:
  // Selects the constructor of the out-of-bounds message.
  struct OutOfBounds {
    explicit OutOfBounds() = default;
  };

  VectorIOException() noexcept = default;
  explicit VectorIOException(OutOfBounds) noexcept;
  VectorIOException(const VectorIOException&) noexcept = default;
  VectorIOException& operator=(const VectorIOException&) noexcept = default;
  ~VectorIOException() override = default;

  const char* what() const noexcept override;

 private:
  const char* message_ = nullptr;
};
