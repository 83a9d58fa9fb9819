// System::Runtime::InteropServices::Marshal: moving text between managed
// strings and native ANSI buffers.
//
// ANSI here is the system's ANSI code page, Windows-1252, converted exactly
// as MultiByteToWideChar and WideCharToMultiByte with CP_ACP do (see
// platform/code_pages.h): every byte widens to one character, and a
// character the code page cannot hold narrows to '?' (no best-fit).
#pragma once

#include "pelvane/platform/dotnet/string.h"

namespace System {

// A native address, as the runtime passes it around.
class IntPtr {
 public:
  constexpr IntPtr() noexcept = default;
  constexpr explicit IntPtr(const void* address) noexcept : address_(address) {}

  static const IntPtr Zero;

  constexpr const void* ToPointer() const noexcept { return address_; }
  friend constexpr bool operator==(IntPtr, IntPtr) noexcept = default;

 private:
  const void* address_ = nullptr;
};

inline constexpr IntPtr IntPtr::Zero{};

}  // namespace System

namespace System::Runtime::InteropServices {

class Marshal {
 public:
  Marshal() = delete;

  // A new string holding the NUL-terminated ANSI text at `ptr`, widened; a
  // null string for IntPtr::Zero.
  static String PtrToStringAnsi(IntPtr ptr);

  // A new NUL-terminated buffer holding `s` narrowed to ANSI, to be released
  // with FreeHGlobal; IntPtr::Zero for a null string. A NUL character in `s`
  // becomes a zero byte, so C-string readers stop there. Throws
  // std::bad_alloc when memory runs out.
  static IntPtr StringToHGlobalAnsi(const String& s);

  // Releases a buffer from StringToHGlobalAnsi; does nothing for IntPtr::Zero.
  static void FreeHGlobal(IntPtr hglobal);
};

}  // namespace System::Runtime::InteropServices
