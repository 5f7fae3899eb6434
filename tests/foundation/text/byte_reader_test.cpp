// Language tables as ByteReader reads them, lines and CSV records.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/text/byte_reader.h"

namespace {

using Table = std::map<std::string, std::string>;

Table Parse(const std::string& text) {
  Vantor::ByteReader reader(Vantor::AsBytes(text));
  return reader.ReadDictionary();
}

TEST(ByteReaderTable, Lines) {
  struct Case {
    const char* name;
    std::string text;
    Table expected;
  };
  // In the first case the source text holds a backslash and an n, two characters, while the
  // expected value holds one real line break. The CR LF case has no final line end, yet c=3 still
  // counts.
  const Case cases[] = {
      {"trimmed key, two-line value", "  title = Hello\\nWorld  \n", {{"title", "Hello\nWorld"}}},
      {"comments and incomplete lines are skipped", "//x=1\na=\n=b\nnoequals\nk=v\n", {{"k", "v"}}},
      {"a later key wins", "k=1\nk=2\n", {{"k", "2"}}},
      {"equals signs after the first stay in the value", "a==b\nurl=http://x/?q=1\n", {{"a", "=b"}, {"url", "http://x/?q=1"}}},
      {"CR LF like LF", "a=1\r\nb=2\r\n\r\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"a byte-order mark is dropped", "\xEF\xBB\xBF" "first=1\nsecond=2", {{"first", "1"}, {"second", "2"}}},
      {"leading control bytes and tabs of a line are dropped", "\t\tk=v\n", {{"k", "v"}}},
      {"UTF-8 text passes", "hello=\xE4\xBD\xA0\xE5\xA5\xBD\n", {{"hello", "\xE4\xBD\xA0\xE5\xA5\xBD"}}},
      {"empty input", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.name;
}

TEST(ByteReaderTable, ReadLineStopsAtTheEnd) {
  Vantor::ByteReader reader(Vantor::AsBytes("one\n\ntwo"));
  EXPECT_EQ(reader.ReadLine(), "one");
  EXPECT_EQ(reader.ReadLine(), "two");
  EXPECT_FALSE(reader.ReadLine().has_value());
  EXPECT_FALSE(reader.canRead());
  // With false the blank line comes back as an empty string, which still has a value and so
  // differs from the empty optional at the end of input.
  Vantor::ByteReader keep(Vantor::AsBytes("a\n\nb"));
  EXPECT_EQ(keep.ReadLine(false), "a");
  EXPECT_EQ(keep.ReadLine(false), "");
}

TEST(ByteReaderCsv, QuotesCommasAndLineBreaks) {
  // Three physical lines hold two records, because a line break inside quotes belongs to its
  // field. A doubled quote gives one quote, and a backslash followed by n becomes a line break in
  // the unquoted last field.
  Vantor::ByteReader reader(Vantor::AsBytes("a,\"b,c\",d\n\"multi\nline\",\"say \"\"hi\"\"\",x\\ny\n"));
  EXPECT_EQ(reader.ReadCSV(), (std::vector<std::string>{"a", "b,c", "d"}));
  EXPECT_EQ(reader.ReadCSV(), (std::vector<std::string>{"multi\nline", "say \"hi\"", "x\ny"}));
  EXPECT_FALSE(reader.ReadCSV().has_value());
}

}  // namespace
