// ATL's and MFC's narrow string, CStringT<char, Traits>.
//
// A length-counted narrow string: it may hold NUL bytes, and GetString()
// always has a NUL after the last byte, so C-string readers see the text up to
// the first NUL. ATL's and MFC's traits give two distinct types of the same
// shape, as on the original platform; only what the system uses is here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ATL {

template <typename BaseType>
struct ChTraitsCRT {
  using XCHAR = BaseType;
};

template <typename BaseType, typename StringTraits = ChTraitsCRT<BaseType>>
struct StrTraitATL : StringTraits {};

// The string manager is part of the original's interface; the only one used
// is the default, and here it does nothing of its own.
class CAtlStringMgr {
 public:
  static CAtlStringMgr* GetInstance() {
    static CAtlStringMgr instance;
    return &instance;
  }
};

template <typename BaseType, typename StringTraits>
class CStringT {
 public:
  using XCHAR = BaseType;
  using PXSTR = XCHAR*;
  using PCXSTR = const XCHAR*;

  CStringT() = default;
  explicit CStringT(CAtlStringMgr*) {}
  // Explicit, so that a string literal never converts silently to this type
  // in overload resolution against `const char*` or `std::string`.
  explicit CStringT(PCXSTR text) : text_(text == nullptr ? "" : text) {}
  CStringT(PCXSTR text, int length) { SetString(text, length); }

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  PCXSTR GetString() const { return text_.c_str(); }
  operator PCXSTR() const { return text_.c_str(); }

  // Copies `length` characters from `text`; a length of 0 empties the string
  // without reading `text`, which may then be null.
  void SetString(PCXSTR text, int length) {
    if (length <= 0 || text == nullptr) {
      text_.clear();
    } else {
      text_.assign(text, static_cast<std::size_t>(length));
    }
  }

  void Empty() { text_.clear(); }

  XCHAR GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }

  friend bool operator==(const CStringT& a, const CStringT& b) {
    return a.text_ == b.text_;
  }

 private:
  std::basic_string<XCHAR> text_;
};

}  // namespace ATL

// MFC's traits live in the global namespace on the original platform.
template <typename BaseType, typename StringTraits = ATL::ChTraitsCRT<BaseType>>
struct StrTraitMFC_DLL : StringTraits {};

// ATL's narrow string, taken and returned by the value conversions.
using CAtlStringA = ATL::CStringT<char, ATL::StrTraitATL<char, ATL::ChTraitsCRT<char>>>;
// MFC's narrow string, read by the text utilities.
using CStringA = ATL::CStringT<char, StrTraitMFC_DLL<char, ATL::ChTraitsCRT<char>>>;
