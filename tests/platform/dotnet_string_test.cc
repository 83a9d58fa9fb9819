/*
 * Checks that String tells null from empty and stores any UTF-16 code units, including NULs and
 * surrogates. It also checks its index range and the place of the runtime exceptions in the class
 * hierarchy. Finally it checks how StringBuilder writes Int32 values as text.
 */
#include "pelvane/platform/dotnet/string.h"

#include <type_traits>

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/string_builder.h"

namespace {

using System::String;

TEST(StringTest, NullIsNotEmpty) {
  const String null;
  const String empty(u"");
  EXPECT_TRUE(null == nullptr);
  EXPECT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Length(), 0);
  // Under ==, null and empty are different values.
  EXPECT_FALSE(null == empty);
  EXPECT_TRUE(null == String(nullptr));
  // Any read through a null String throws NullReferenceException instead of acting as empty.
  EXPECT_THROW(null.Length(), System::NullReferenceException);
  EXPECT_THROW(null.View(), System::NullReferenceException);
  EXPECT_THROW(null[0], System::NullReferenceException);
}

TEST(StringTest, HoldsAnyCodeUnitsAndComparesByValue) {
  // The explicit length keeps the embedded NUL. Indexing is by code unit, so s[2] is the high
  // surrogate on its own.
  const std::u16string units(u"a\0\xD800\xDFFF", 4);
  const String s(units);
  EXPECT_EQ(s.Length(), 4);
  EXPECT_EQ(s.View(), units);
  EXPECT_EQ(s[1], u'\0');
  EXPECT_EQ(s[2], 0xD800);
  EXPECT_TRUE(s == String(units));
  EXPECT_FALSE(s == String(u"a"));
}

TEST(StringTest, IndexingOutsideTheTextThrows) {
  const String s(u"ab");
  EXPECT_THROW(s[-1], System::IndexOutOfRangeException);
  EXPECT_THROW(s[2], System::IndexOutOfRangeException);
}

TEST(ExceptionTest, RuntimeErrorsAreApartFromTheStandardLibrarysOwn) {
  static_assert(std::is_base_of_v<std::exception, System::Exception>);
  static_assert(std::is_base_of_v<System::ArithmeticException, System::OverflowException>);
  static_assert(std::is_base_of_v<System::ArgumentException, System::ArgumentNullException>);
  // These runtime exceptions derive from std::exception, but not from the matching standard types,
  // so a catch of std::overflow_error or std::out_of_range does not take them.
  static_assert(!std::is_base_of_v<std::overflow_error, System::OverflowException>);
  static_assert(!std::is_base_of_v<std::out_of_range, System::IndexOutOfRangeException>);
  EXPECT_STREQ(System::NullReferenceException().what(),
               "Object reference not set to an instance of an object.");
}

TEST(StringBuilderTest, AppendsIntegersAsDecimalDigits) {
  struct Case {
    System::Int32 value;
    std::u16string text;
  };
  const Case cases[] = {
      {0, u"0"}, {65, u"65"}, {-23, u"-23"}, {-128, u"-128"},
      {2147483647, u"2147483647"}, {-2147483647 - 1, u"-2147483648"},
  };
  for (const Case& c : cases) {
    System::Text::StringBuilder builder;
    builder.Append(c.value);
    EXPECT_EQ(builder.ToString().View(), c.text);
  }
  System::Text::StringBuilder builder;
  EXPECT_EQ(builder.ToString().View(), u"");
  // Append returns the builder, so calls chain, and numbers are joined with no separator.
  EXPECT_EQ(builder.Append(1).Append(-2).ToString().View(), u"1-2");
}

}  // namespace
