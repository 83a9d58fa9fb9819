/*
 * Checks the ANSI conversions of Marshal. PtrToStringAnsi reads bytes up to the first NUL and
 * widens them as Windows-1252. StringToHGlobalAnsi allocates a NUL-terminated narrow copy, and
 * each case releases it with FreeHGlobal.
 */
#include "pelvane/platform/dotnet/marshal.h"

#include <string>

#include "gtest/gtest.h"

using System::IntPtr;
using System::String;
using System::Runtime::InteropServices::Marshal;

namespace {

TEST(MarshalTest, PtrToStringAnsiWidensUpToTheFirstNul) {
  // A null pointer gives a null String, while a pointer to an empty C string gives an empty one.
  EXPECT_TRUE(Marshal::PtrToStringAnsi(IntPtr::Zero) == nullptr);
  const String empty = Marshal::PtrToStringAnsi(IntPtr(""));
  ASSERT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Length(), 0);
  // Windows-1252 bytes, as python3's cp1252 codec reads them.
  const char text[] = "caff\xE8 \x80\x93\x81\0after";
  EXPECT_EQ(Marshal::PtrToStringAnsi(IntPtr(text)).View(), u"caff\u00e8 \u20ac\u201c\u0081");
}

TEST(MarshalTest, StringToHGlobalAnsiNarrowsWithQuestionMarks) {
  EXPECT_EQ(Marshal::StringToHGlobalAnsi(nullptr), IntPtr::Zero);
  // FreeHGlobal must accept IntPtr::Zero, the value returned for a null String just above.
  Marshal::FreeHGlobal(IntPtr::Zero);

  struct Case {
    std::u16string text;
    std::string ansi;  // the buffer up to and with its NUL
  };
  const Case cases[] = {
      {u"", std::string(1, '\0')},
      {u"caff\u00e8 \u20ac", std::string("caff\xE8 \x80", 8)},
      {u"\u0141\U0001F600\xDC00", std::string("???", 4)},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 4)},
  };
  for (const Case& c : cases) {
    const IntPtr buffer = Marshal::StringToHGlobalAnsi(String(c.text));
    ASSERT_NE(buffer, IntPtr::Zero);
    // Reading c.ansi.size() bytes compares past any embedded NUL and includes the final
    // terminator.
    EXPECT_EQ(std::string(static_cast<const char*>(buffer.ToPointer()), c.ansi.size()), c.ansi);
    Marshal::FreeHGlobal(buffer);
  }
}

}  // namespace
