// The small programs of the README, each with the values or the message that the README
// gives for it. A change of the compiler that makes the README wrong fails here.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/program_support.h"

namespace tarvik::test {
namespace {

// Runs README programs through the ProgramTest fixture. global() reads a global after a run, using
// its name, byte width and signedness.
class ReadmeExamples : public ProgramTest {
 protected:
  // A global's value after the run, as its type reads it; an array reads as its first element.
  std::int64_t global(std::string_view name) const {
    // Globals are numbered 1 to g_global_count, and the first entry that bears the name answers.
    for (std::int32_t k = 1; k <= g_global_count; ++k) {
      if (as_text(g_global_names[k]) != name) continue;
      // The type is copied, so stripping the array suffix leaves the table untouched.
      std::string type = g_global_types[k];
      // An array type such as "char[]" is read as its element type "char", so the bytes at the
      // array's address give its first element.
      if (type.ends_with("[]")) type.resize(type.size() - 2);
      const int width = width_of(type);
      // width_of gives the byte count for the stripped type, and ram reads that many bytes at the
      // global's address.
      const std::uint32_t bytes = ram(g_global_addrs[k], width);
      // Pointers and unsigned types come back as the raw bytes; an unsigned char holding 200 reads
      // 200.
      if (type.ends_with('*') || type.starts_with("unsigned")) return bytes;
      const std::uint32_t sign = 1u << (8 * width - 1);
      // Sign-extends by flipping the top bit and then subtracting it, all in 64 bits. With width 1
      // and bytes 0xC8: (0xC8 ^ 0x80) - 0x80 = 72 - 128 = -56. With width 4 and bytes 0xFFFFFFFF:
      // 0x7FFFFFFF - 0x80000000 = -1.
      return static_cast<std::int64_t>(bytes ^ sign) - sign;
    }
    // A name missing from the globals fails the test. The returned 0 then also fails any
    // expectation of a nonzero value.
    ADD_FAILURE() << "no global " << name;
    return 0;
  }
};

// One README row, checked in up to three ways: the values of globals after a run, the whole
// compile log, and the cost in executed steps and ROM words against a baseline program. A field
// left at its default turns its check off, as the loop at the end of the test shows.
struct Example {
  std::string point;    // the README's point, in short
  std::string program;  // main.c
  // The globals the README names, with their values after the run...
  std::vector<std::pair<const char*, std::int64_t>> values;
  // ...or the log after "开始编译" of a compile that stops, or of one that runs...
  std::string log = {};
  // ...with these files beside main.c.
  std::vector<std::pair<const char*, const char*>> files = {};
  // The words its run executes beyond those of this program's run, when there is one...
  std::string baseline = {};
  // Compared only when baseline is set. It is the simulator's steps for program minus those for
  // baseline, so it is negative when program runs fewer; "if (a > b) r = a;" at 0 and 256 expects
  // -2.
  std::int64_t steps = 0;
  // ...and, when given, the words its image holds beyond that program's.
  std::optional<std::int64_t> words = {};
};

// The log line that precedes any message raised while main is compiled. in_main puts it in front
// of such a message and ends the message with CRLF.
constexpr const char* IN_MAIN = "正在编译main函数...\r\n";

// The log of a compile that stops in main with this message.
std::string in_main(std::string_view message) { return std::string(IN_MAIN) + std::string(message) + "\r\n"; }

// Collects every row, fixed and generated, into one vector and checks each with the same loop at
// the end. A row added anywhere is therefore compiled, run and compared the same way.
TEST_F(ReadmeExamples, EachProgramGivesWhatTheReadmeSays) {
  // Expected logs shared by many rows. Those built with in_main arise while main is compiled. The
  // bare ones, not_a_type, no_separator and bad_initial_value, arise outside any function's body,
  // for example at a global's initial value or an include line.
  const std::string not_found = in_main("子表达式处理_未找到操作数!~");
  // Rows with too many digits, a suffix, a character escape or a declaration out of place in a
  // statement expect this message.
  const std::string not_extracted = in_main("C代码表达式提取_操作数错误....!- =~");
  // The refusal of a + or - operand. Rows with an array name in a difference and register forms of
  // more than one step expect it.
  const std::string bad_sum = in_main("子表达式处理_双目运算符处理_参加+-运算的操作数错误~!- =");
  const std::string not_a_type = "扫描函数定义_类型名称错误\r\n";
  const std::string no_separator = "缺少,或;\r\n";
  const std::string bad_initial_value = "=后面符号错误\r\n";
  // bad_equality covers an address or a register beside == or !=; bad_order covers one beside > or
  // <.
  const std::string bad_equality = in_main("子表达式处理_双目运算符处理_参加>=,<=,==,!=运算的操作数错误~!- =");
  const std::string bad_order = in_main("子表达式处理_双目运算符处理_参加><运算的操作数错误~!- =");
  // Two operands with no operator between them, as in sizeof((c) l) or r++ r++.
  const std::string missing_operator = in_main("子表达式处理_单目运算符处理_操作数和操作数之间缺少运算符...~- =");
  // Only ++_A and --_A are taken. _A++ and _A-- get step_after, and ++_B and --_B get step_before.
  const std::string step_after = in_main("子表达式处理_单目运算符处理_操作数右侧++或--错误...~- -");
  const std::string step_before = in_main("子表达式处理_单目运算符处理_操作数左侧++或--错误...~- -");
  // A call's result taken as the target of an assignment, as in g(1) r = 2 with the ; missing.
  const std::string bad_target = in_main("子表达式处理_双目运算符处理_赋值运算的目标操作数错误~!- =");
  const std::string bad_bitwise = in_main("子表达式处理_双目运算符处理_参加&|^运算的操作数错误~!- =");
  const std::string bad_product = in_main("子表达式处理_双目运算符处理_参加*/%运算的操作数错误~!- =");
  const std::string bad_shift = in_main("子表达式处理_双目运算符处理_参加>><<运算的操作数错误~!- =");
  // The refusal of a _RAM = whose right side's code moves the address register, or that follows a
  // condition in its own statement.
  const std::string ram_refused = in_main("二元式机器码生成_RAM_=_?_运算类型错误或不存在...~!- -");
  // operand_query is for && or || with a register, true or false, ending at ;. paren_query is the
  // same ending at a closing bracket. The forms ending at ] and , are written out in their rows.
  const std::string operand_query = in_main("主表达式处理_;_操作数查询错误");
  const std::string paren_query = in_main("主表达式处理_)_操作数查询错误");
  // A symbol the extractor does not know, as with a stray #define inside a body or a missing ;
  // before }.
  const std::string unrecognised = in_main("C代码表达式提取_发现未识别的符号....!- =~");
  // An assignment after a ?: in one comma list, or inside its middle arm. The rows that bracket
  // the ?: or the arm show the way round it.
  const std::string assignment_after_conditional = in_main("C代码表达式提取_赋值符出现在三目运算符内部错误....!- =~");
  // Ends main by copying the byte at 0x020000 into the global `at`.
  const std::string read_back_020000 = "_A2 = 2; _A1 = 0; _A0 = 0; _NOP; _A = _RAM; at = _A; }\r\n";
  // g appends its argument to n as a decimal digit. So n = 12 after g(1) and g(2) shows that both
  // calls ran, and in that order.
  const std::string with_g = "int r = 0; int n = 0;\r\nint g(int k) { n = n * 10 + k; return k; }\r\n";
  // The store or comparison that reads a register which code of its statement wrote first.
  const std::string into_through_pointer = in_main("二元式机器码生成_char指针指向内容_=_?_运算类型错误或不存在...~!- -");
  // These refusals are named by the target being written: a char, such as a char parameter of pick
  // or h3, an int such as t[c] or hi's parameter, or the long int r.
  const std::string into_char = in_main("二元式机器码生成_char_=_?_运算类型错误或不存在...~!- -");
  const std::string into_int = in_main("二元式机器码生成_int16_=_?_运算类型错误或不存在...~!- -");
  const std::string into_long = in_main("二元式机器码生成_int32_=_?_运算类型错误或不存在...~!- -");
  // The write into A, as in _A = c ? _RAM : 7.
  const std::string into_a = in_main("二元式机器码生成_A_=_?_运算类型错误或不存在...~!- -");
  // A flag such as _ADD_A_B compared after other code of its statement.
  const std::string flag_compared = in_main("二元式机器码生成_== !=_运算类型错误或不存在...~!- -");
  // A ~ before a register that follows code of its statement.
  const std::string register_complement = in_main("子表达式处理_单目运算符处理_A操作数或B操作数左侧~错误_左侧缺少目的操作数或右侧有多余操作数...~- -");
  // The globals of the register-read rows, and `main` up to its statements.
  const std::string reads = "long int r = 0; char c = 1; char k = 0; unsigned char i = 3; unsigned char buf[8]; int t[3];\r\n"
                            "unsigned char *p = 0;\r\nvoid main() { ";
  // pick returns its second argument, hv does nothing and f0 returns 5. main is left open so each
  // row can add its statements and the closing }.
  const std::string with_pick = "long int r = 0; char c = 1; char k = 0;\r\nchar pick(char x, char y) { return y; }\r\n"
                                "void hv() { }\r\nchar f0() { return 5; }\r\nvoid main() { ";
  // The three success lines logged before main is compiled. Because the whole log is compared,
  // rows built on with_pick put these lines before their message.
  const std::string pick_compiled = "正在编译pick函数...OK\r\n正在编译hv函数...OK\r\n正在编译f0函数...OK\r\n";
  // The README's rows in its order, under its headings. Each row gives point and program, then
  // either values or {} with a log, and last any header files. A row with values and no log is
  // only run; one with both is checked both ways. Programs end lines with CRLF. Addresses count
  // from FIRST_GLOBAL, the first global's byte. In the *(p++) row, buf of four 2-byte ints and two
  // steps leave p at FIRST_GLOBAL + 4.
  const Example examples[] = {
      // Where it is not the C you know
      {"operations work at the width of their operands",
       "unsigned char a = 200; unsigned char b = 200; int sum = 0;\r\n"
       "unsigned char hi = 0x12; unsigned char lo = 0x34; int v = 0; int w = 0; int folded = 0;\r\n"
       "void main() { sum = a + b; v = (hi << 8) | lo; w = hi; w = (w << 8) | lo; folded = 1 << 8; }\r\n",
       {{"sum", 144}, {"v", 0x34}, {"w", 0x1234}, {"folded", 256}}},
      {"a constant works at the width of the other operand",
       "unsigned char c = 5; int times60 = 0; int plus255 = 0; int times300 = 0; int v = 0;\r\n"
       "void main() { times60 = c * 60; plus255 = c + 255; times300 = c * 300; v = c; v *= 60; }\r\n",
       {{"times60", 44}, {"plus255", 4}, {"times300", 1500}, {"v", 300}}},
      {"an unsigned char beside 32768 to 65535 works as an unsigned int",
       "unsigned char u = 5; unsigned char v = 5; unsigned char *p = 0; long int sum = 0; long int quotient = 0;\r\n"
       "long int inverse = 0; int below = 0; long int bits = 0; long int in_a = 0; long int difference = 0; long int product = 0;\r\n"
       "void main() { sum = u + 40000; quotient = u / 65535; inverse = 65535 / u; if (u < 40000) below = 1; v /= 65535;\r\n"
       "  bits = u | 40000; p = &u; in_a = *p + 40000; difference = u - 300; product = u * 300; }\r\n",
       {{"sum", 40005}, {"quotient", 0}, {"inverse", 13107}, {"below", 1}, {"v", 0}, {"bits", 40005}, {"in_a", 40005},
        {"difference", -295}, {"product", 1500}}},
      {"a negative constant takes an unsigned variable to a long int",
       "unsigned int w = 65535; long int r = 0; int size = 0;\r\nvoid main() { r = w / -1; size = sizeof(w / -1); }\r\n",
       {{"r", -65535}, {"size", 4}}},
      {"a constant above 2147483647 is its 32-bit pattern",
       "long int r = 0; int s1 = 0; int s2 = 0; int s3 = 0; int s4 = 0; int g1 = 9; int g2 = 9; long int h = 9;\r\n"
       "void main() { r = 4294967295; s1 = sizeof(0xFFFFFFFF); s2 = sizeof(037777777777); s3 = sizeof(0xFFFFFF00);\r\n"
       "  s4 = sizeof(0x80000000); g1 = 0xFFFFFFFF > 0; g2 = 0x80000000 > 0; h = 0xFFFFFFFF / 2; }\r\n",
       {{"r", -1}, {"s1", 1}, {"s2", 1}, {"s3", 2}, {"s4", 4}, {"g1", 0}, {"g2", 0}, {"h", 0}}},
      {"such a constant folds with any constant as a negative number; an unsigned long int holds one",
       "long int r = 0; long int s = 0; unsigned long int ul = 0; long int decimal = 0; long int octal = 0; int below = 9;\r\n"
       "void main() { r = 0x84108010 >> 8; ul = 0x84108010; s = ul >> 8; decimal = 2215673872 >> 8;\r\n"
       "  octal = 020404100020 >> 8; below = 8 < 0x84108010; }\r\n",
       {{"r", -8122240}, {"s", 0x00841080}, {"decimal", -8122240}, {"octal", -8122240}, {"below", 0}}},
      {"beside a variable such a constant fits by its value as a negative number",
       "char c = -128; int i = -32768; unsigned int w = 5; long int l = 5; long int rc = 0; long int ri = 0;\r\n"
       "int w_below = 9; int l_below = 9; int l_above = 9; unsigned long int lim = 0; int l_lim = 9; int w_lim = 9;\r\n"
       "void main() { rc = c + 4294967295; ri = i + 4294967295; w_below = w < 0x80000000; l_below = l < 0x80000000;\r\n"
       "  l_above = l > 3000000000; lim = 0x80000000; l_lim = l < lim; w_lim = w < lim; }\r\n",
       {{"rc", 127}, {"ri", 32767}, {"w_below", 0}, {"l_below", 0}, {"l_above", 1}, {"l_lim", 1}, {"w_lim", 1}}},
      {"where only the bits matter such a constant gives C's bits",
       "unsigned long int ul = 5; unsigned int w = 5; long int l = 5; int i = -32768; int below = 9; int equal = 9;\r\n"
       "unsigned long int sum = 0; long int l_and = 0; long int i_and = 0; unsigned long int v = 0x90000000; int above = 9;\r\n"
       "unsigned long int quotient = 0; unsigned long int remainder = 0; unsigned long int product = 0; unsigned long int difference = 0;\r\n"
       "void main() { below = ul < 0x80000000; product = ul * 0xFFFFFFFF; difference = ul - 0xFFFFFFFF; ul = 0xFFFFFFFF;\r\n"
       "  equal = ul == 0xFFFFFFFF; sum = w + 0x80000000; l_and = l & 0xFFFFFFFF; i_and = i & 0xFFFF0000;\r\n"
       "  above = v > 0x80000000; quotient = v / 0x80000000; remainder = v % 0x80000001; }\r\n",
       {{"below", 1}, {"equal", 1}, {"sum", 0x80000005}, {"l_and", 5}, {"i_and", -65536}, {"above", 1}, {"quotient", 1},
        {"remainder", 0x0FFFFFFF}, {"product", 4294967291}, {"difference", 6}}},
      {"+ - * beside an unsigned char, an unsigned int or a long int give C's bits",
       "unsigned char u = 5; unsigned int w = 5; long int l = 5; char c = 3; long int u_product = 0; long int w_difference = 0;\r\n"
       "long int l_product = 0; long int c_product = 0;\r\n"
       "void main() { u_product = u * 0xFFFFFFFF; w_difference = w - 0xFFFFFFFF; l_product = l * 0x80000000;\r\n"
       "  c_product = c * 0x80000000; }\r\n",
       {{"u_product", -5}, {"w_difference", 6}, {"l_product", -2147483647 - 1}, {"c_product", -2147483647 - 1}}},
      {"beside a char or an int such a constant works at their width",
       "int i = -1; char n = 4; long int sum = 0; long int right = 0; long int left = 0;\r\n"
       "void main() { sum = i + 0xFFFF8000; right = 0x80000000 >> n; left = 0xFFFF8000 << n; }\r\n",
       {{"sum", 32767}, {"right", -134217728}, {"left", 0}}},
      {"a long int masked with such a constant stays signed",
       "long int l = 0; unsigned long int ul = 0; long int r = 0; long int s = 0;\r\n"
       "void main() { l = 0x80000000; r = (l & 0xF0000000) >> 28; ul = l; s = (ul & 0xF0000000) >> 28; }\r\n",
       {{"r", -8}, {"s", 8}}},
      {"a constant too wide for its variable keeps its low bytes", "int g = 100000; int h = 0;\r\nvoid main() { h = 100000; }\r\n",
       {{"g", -31072}, {"h", -31072}}},
      {"up to 4294967295", "long int g = 4294967295; int i = 4294967295; long int h = 0;\r\nvoid main() { h = 4294967295; }\r\n",
       {{"g", -1}, {"i", -1}, {"h", -1}}},
      {"4294967296 as a global's initial value", "long int g = 4294967296;\r\nvoid main() { }\r\n", {}, no_separator},
      {"0x100000000 as a global's initial value", "long int g = 0x100000000;\r\nvoid main() { }\r\n", {}, no_separator},
      {"4294967296 as a local's initial value", "long int g = 0;\r\nvoid main() { long int l = 4294967296; g = l; }\r\n", {},
       in_main("缺少,或;")},
      {"4294967296 in a list", "long int t[2] = {4294967296, 1};\r\nvoid main() { }\r\n", {}, "缺少,或}\r\n"},
      {"4294967296 in a statement", "long int g = 0;\r\nvoid main() { g = 4294967296; }\r\n", {}, not_extracted},
      {"0x100000000 in a statement", "long int g = 0;\r\nvoid main() { g = 0x100000000; }\r\n", {}, not_extracted},
      {"8 hex digits and 11 octal ones, leading zeros counted", "long int g = 0; long int h = 0;\r\n"
       "void main() { g = 0x00000001; h = 037777777777; }\r\n", {{"g", 1}, {"h", -1}}},
      {"9 hex digits as a global's initial value", "long int g = 0x000000001;\r\nvoid main() { }\r\n", {}, no_separator},
      {"13 octal digits as a global's initial value", "long int g = 00000000000001;\r\nvoid main() { }\r\n", {}, no_separator},
      {"9 hex digits as a local's initial value", "long int g = 0;\r\nvoid main() { long int l = 0x000000001; g = l; }\r\n", {},
       in_main("缺少,或;")},
      {"9 hex digits in a list", "long int t[2] = {0x000000001, 1};\r\nvoid main() { }\r\n", {}, "缺少,或}\r\n"},
      {"9 hex digits as an array's length", "char b[0x000000004];\r\nvoid main() { }\r\n", {}, "数组长度范围定义错误\r\n"},
      {"9 hex digits after @", "@0x000020000 char port; @\r\nvoid main() { port = 1; }\r\n", {}, not_a_type},
      {"two variables of different widths",
       "unsigned char u = 200; int i = -1; char c = -1; long int l = 0; unsigned int w = 1; unsigned char z = 0; int a = -1;\r\n"
       "unsigned long int ul = 5; long int r = 0; long int with_long = 0; long int with_uint = 0; long int with_uchar = 0;\r\n"
       "long int difference = 0; int size = 0;\r\n"
       "void main() { r = u + i; with_long = c + l; with_uint = c + w; with_uchar = c + z; difference = a - w;\r\n"
       "  size = sizeof(ul + c); }\r\n",
       {{"r", 199}, {"with_long", -1}, {"with_uint", 0}, {"with_uchar", 255}, {"difference", 65534}, {"size", 4}}},
      {"& | ^ fit a constant by its bits",
       "char m = 1; int i = 1; char c = -128; char k = 1; long int or_m = 0; int or_m_size = 0; long int plus_m = 0;\r\n"
       "long int or_i = 0; long int and_c = 0; int xor_taken = 0; long int or_wide = 0; int or_wide_size = 0; int size = 0;\r\n"
       "long int wide = 0;\r\n"
       "void main() { or_m = m | 200; or_m_size = sizeof(m | 200); plus_m = m + 200; or_i = i | 32768; and_c = c & 128;\r\n"
       "  if (c ^ 128) xor_taken = 1; or_wide = m | 40000; or_wide_size = sizeof(m | 40000); size = sizeof(c & -1);\r\n"
       "  wide = (k & -1) << 8; }\r\n",
       {{"or_m", -55}, {"or_m_size", 1}, {"plus_m", 201}, {"or_i", -32767}, {"and_c", -128}, {"xor_taken", 0},
        {"or_wide", -25535}, {"or_wide_size", 2}, {"size", 4}, {"wide", 256}}},
      {"& | ^ widen an unsigned char beside 256 to 32767 into an int",
       "unsigned char u = 5; long int shifted = 0; int size = 0; long int doubled = 0;\r\n"
       "void main() { shifted = (u | 300) << 8; size = sizeof(u | 300); doubled = (u ^ 32767) * 2; }\r\n",
       {{"shifted", 11520}, {"size", 2}, {"doubled", -12}}},
      {"a constant shifted by a variable count takes its least signed width",
       "int n = 2; int n9 = 9; int n10 = 10; long int a = 0; long int b = 0; long int c = 0; long int d = 0;\r\n"
       "long int mask = 0; int size = 0; int one = 0; long int r = 0;\r\n"
       "void main() { a = 100 << n; b = 64 << n; c = 300 << n; d = 1 << n9; mask = (1 << n10) - 1; size = sizeof(1 << n);\r\n"
       "  one = 1; r = one << n9; }\r\n",
       {{"a", -112}, {"b", 0}, {"c", 1200}, {"d", 0}, {"mask", -1}, {"size", 1}, {"r", 512}}},
      {"the value of !, a comparison, && and || is a char 0 or 1",
       "unsigned int ui = 0; char c = 1; unsigned char i = 3; unsigned long int ul = 0; long int not_shifted = 9;\r\n"
       "long int below_shifted = 9; int below_size = 0; int and_size = 0; int not_size = 0; int or_size = 0; int equal_plus = 0;\r\n"
       "int and_times = 0; int in_range = 0; int v = 0;\r\n"
       "void main() { not_shifted = !ui << 8; below_shifted = (c < 2) << 8; below_size = sizeof(c < 2);\r\n"
       "  and_size = sizeof(c && i); not_size = sizeof(!ul); or_size = sizeof(c || i); equal_plus = (c == 1) + 255;\r\n"
       "  and_times = (c && i) * 300; in_range = (c >= 0) & (c <= 9); v = c < 2; v = v << 8; }\r\n",
       {{"not_shifted", 0}, {"below_shifted", 0}, {"below_size", 1}, {"and_size", 1}, {"not_size", 1}, {"or_size", 1},
        {"equal_plus", 256}, {"and_times", 300}, {"in_range", 1}, {"v", 256}}},
      {"signed against unsigned as wide or wider compares unsigned, a wider signed one compares signed",
       "char m = -1; unsigned char u = 1; int i = -1; long int l = -1; unsigned int ui = 1; unsigned long int ul = 1;\r\n"
       "int below_u = 9; int below_200 = 9; int i_uc = 9; int l_ui = 9; int m_ui = 9; int i_ul = 9;\r\n"
       "void main() { below_u = m < u; below_200 = m < 200; i_uc = i < u; l_ui = l < ui; m_ui = m < ui; i_ul = i < ul; }\r\n",
       {{"below_u", 0}, {"below_200", 1}, {"i_uc", 1}, {"l_ui", 1}, {"m_ui", 0}, {"i_ul", 0}}},
      {"unary minus of an unsigned value is signed and one size wider",
       "unsigned char u = 200; unsigned int w = 65535; int neg = 0; int size = 0; int half = 0; long int negw = 0;\r\n"
       "int complement = 0; int difference = 0;\r\n"
       "void main() { neg = -u; size = sizeof(-u); half = -u / 2; negw = -w; complement = ~u; difference = 0 - u; }\r\n",
       {{"neg", -200}, {"size", 2}, {"half", -100}, {"negw", -65535}, {"complement", 55}, {"difference", 56}}},
      {"unary minus of an unsigned long int stays unsigned",
       "unsigned long int ul = 5; unsigned long int r = 0; int size = 0; int above = 9;\r\n"
       "void main() { r = -ul; size = sizeof(-ul); above = -ul > 0; }\r\n",
       {{"r", 4294967291}, {"size", 4}, {"above", 1}}},
      {"*p++ steps the object",
       "char buf[2] = {5, 9}; char *p = 0; char old = 0;\r\nvoid main() { p = buf; old = *p++; }\r\n",
       {{"buf", 6}, {"old", 5}, {"p", FIRST_GLOBAL}}},
      // buf lies at FIRST_GLOBAL: p ends two ints on
      {"*(p++) stores or reads, then steps p",
       "int buf[4] = {0, 0, 0, 5}; int *p = 0; int c = 0; int d = 0;\r\n"
       "void main() { p = buf; *(p++) = 7; *(p++) = 9; p = buf; c = *(p++); d = *(p++); }\r\n",
       {{"buf", 7}, {"c", 7}, {"d", 9}, {"p", FIRST_GLOBAL + 4}}},
      // a at FIRST_GLOBAL, s at +12, t at +15
      {"*p-- steps the object back; *(p--) steps p",
       "char a[3] = \"ab\"; char *p = 0; char r = 0; char a1 = 0; char *q = 0; char back = 0;\r\n"
       "char s[3] = \"ab\"; char t[3] = \"ab\"; char *ps = 0; char *pt = 0; char same = 0; char s1 = 0; char t1 = 0;\r\n"
       "void main() { q = a + 1; back = *(q--); p = a + 1; r = *p--; a1 = a[1];\r\n"
       "  ps = s + 1; pt = t + 1; same = *ps-- == *pt--; s1 = s[1]; t1 = t[1]; }\r\n",
       {{"r", 98}, {"a1", 97}, {"p", FIRST_GLOBAL + 1}, {"back", 98}, {"q", FIRST_GLOBAL}, {"same", 1}, {"s1", 97},
        {"t1", 97}, {"ps", FIRST_GLOBAL + 13}, {"pt", FIRST_GLOBAL + 16}}},
      // a at +3; s points at a[2], at +3 + 4
      {"an offset in a variable is not sign-extended",
       "int *p = 0; int a[4] = {1, 2, 3, 4}; int k = -1; char c = -1; long int kl = -1; int n = 1;\r\n"
       "int *s = 0; int *q = 0; int *r = 0; int *t = 0; int *u = 0; int *v = 0; int prev = 0; int back2 = 0;\r\n"
       "void main() { s = a + 2; p = s; q = s; r = s; p += k; t = s + k; u = &s[k]; v = s + c;\r\n"
       "  q += kl; r -= n; prev = s[-1]; back2 = *(s - 2); }\r\n",
       {{"p", FIRST_GLOBAL + 7 + 65535 * 2},
        {"t", FIRST_GLOBAL + 7 + 65535 * 2},
        {"u", FIRST_GLOBAL + 7 + 65535 * 2},
        {"v", FIRST_GLOBAL + 7 + 255 * 2},
        {"q", FIRST_GLOBAL + 5},
        {"r", FIRST_GLOBAL + 5},
        {"prev", 2},
        {"back2", 1}}},
      {"a ?: with no assignment before it is a long int",
       "char a = 1; char b = 2; int c = 1; int size = 0;\r\nvoid main() { size = sizeof(c ? a : b); }\r\n",
       {{"size", 4}}},
      {"division by zero",
       "int folded_q = 9; int folded_r = 9; int x = 7; int nx = -7; int z = 0; unsigned char u = 200;\r\n"
       "unsigned char uz = 0; int q = 0; int nq = 0; unsigned char uq = 0; int r = 0;\r\n"
       "void main() { folded_q = 5 / 0; folded_r = 5 % 0; q = x / z; uq = u / uz; nq = nx / z; r = x % z; }\r\n",
       {{"folded_q", 0}, {"folded_r", 5}, {"q", -1}, {"uq", 255}, {"nq", 1}, {"r", 7}}},
      {"shifts by the width or more, and by a variable",
       "unsigned char u = 1; int i = -1; char c = -1; long int l = -1; unsigned int w = 65535; int one = 1; int n = 257;\r\n"
       "unsigned char ul = 9; int ir = 0; char cr = 0; long int lr = 0; int il = 9; unsigned int wr = 9; int by_n = 0;\r\n"
       "long int folded = 0;\r\n"
       "void main() { ul = u << 8; ir = i >> 16; cr = c >> 8; lr = l >> 32; il = i << 16; wr = w >> 16;\r\n"
       "  by_n = one << n; folded = 1 << 40; }\r\n",
       {{"ul", 0}, {"ir", -1}, {"cr", -1}, {"lr", -1}, {"il", 0}, {"wr", 0}, {"by_n", 2}, {"folded", 256}}},
      {"a constant count of 256 or more counts modulo 256 on an int or a long int, not on a char",
       "int i = 1; int j = -3; unsigned int w = 50000; long int l = 1; int a = 0; int b = 0; int c = 0; unsigned int d = 0;\r\n"
       "char ch = 1; char sc = -1; char e = 9; char f = 9;\r\n"
       "void main() { a = i << 256; b = i << 257; c = j >> 257; d = w >> 256; l <<= 264; e = ch << 257; f = sc >> 300; }\r\n",
       {{"a", 1}, {"b", 2}, {"c", -2}, {"d", 50000}, {"l", 256}, {"e", 0}, {"f", -1}}},
      {"sizeof runs its operand, a void call counts 0",
       "int i = 0; int size = 0; int x = 0; char *p = 0; int psize = 0;\r\nvoid g() { }\r\n"
       "void main() { size = sizeof(i++); x = 5 + g(); psize = sizeof(p); }\r\n",
       {{"size", 2}, {"i", 1}, {"x", 5}, {"psize", 2}}},
      {"a void call used as a value gives 0 and runs",
       "char k = 0; long int r = -1; unsigned int s = 9; int x = 0;\r\nvoid h0() { k = 1; }\r\n"
       "void main() { r = h0(); s = h0() + 1; x = 5 + h0(); }\r\n",
       {{"k", 1}, {"r", 0}, {"s", 1}, {"x", 5}}},
      {"sizeof of a constant is the least signed width that holds it",
       "int a = 0; int b = 0; int d = 0; int e = 0; int f = 0; int g = 0;\r\n"
       "void main() { a = sizeof(0); b = sizeof(300); d = sizeof(70000); e = sizeof(127); f = sizeof(255); g = sizeof(65535); }\r\n",
       {{"a", 1}, {"b", 2}, {"d", 4}, {"e", 1}, {"f", 2}, {"g", 4}}},
      // the simulator's RAM starts with no zero byte
      {"a list shorter than its array",
       "char b[8] = {0}; int b1_is_0 = 9; int kept = 0;\r\nvoid f() { char l[4] = {1}; kept = l[1]; l[1] = 5; }\r\n"
       "void main() { b1_is_0 = b[1] == 0; f(); f(); }\r\n",
       {{"b", 0}, {"b1_is_0", 0}, {"kept", 5}}},
      {"a string shorter than its global array",
       "char s[8] = \"ab\"; char s1 = 0; int s2_is_0 = 9; int s3_is_0 = 9; int s7_is_0 = 9;\r\n"
       "void main() { s1 = s[1]; s2_is_0 = s[2] == 0; s3_is_0 = s[3] == 0; s7_is_0 = s[7] == 0; }\r\n",
       {{"s", 'a'}, {"s1", 'b'}, {"s2_is_0", 1}, {"s3_is_0", 0}, {"s7_is_0", 0}}},
      {"a string shorter than its local array",
       "char r;\r\nvoid f(char k)\r\n{\r\n  char s[8] = \"ab\";\r\n  r = s[5];\r\n  s[5] = k;\r\n}\r\n"
       "void main()\r\n{\r\n  f(7);\r\n  f(9);\r\n}\r\n",
       {{"r", 7}}},
      {"a string shorter than its local array, another function between",
       "char r;\r\nvoid f(char k)\r\n{\r\n  char s[8] = \"ab\";\r\n  r = s[5];\r\n  s[5] = k;\r\n}\r\n"
       "void g(char k) { char t[8]; int i; for (i = 0; i < 8; i++) t[i] = k; }\r\n"
       "void main()\r\n{\r\n  f(7);\r\n  g(1);\r\n  f(9);\r\n}\r\n",
       {{"r", 1}}},
      {"a function with a result that reaches its end",
       "int first = 0; int second = 0; int third = 0;\r\nint f(int n) { if (n) return 7; }\r\nint g() { return 3; }\r\n"
       "void main() { first = f(1); second = f(0); g(); third = f(0); }\r\n",
       {{"first", 7}, {"second", 7}, {"third", 3}}},
      {"an array in a difference through a pointer",
       "char buf[8]; char *end = 0; char *q = 0; int n = 0;\r\nvoid main() { end = buf + 3; q = buf; n = end - q; }\r\n",
       {{"n", 3}}},
      {"a pointer difference is a signed long int counted in elements",
       "unsigned char b[8]; unsigned char *p = 0; unsigned char *q = 0; int t[8]; int *ip = 0; int *iq = 0;\r\n"
       "long int d = 0; int below = 0; int size = 0; long int e = 0;\r\n"
       "void main() { p = b + 5; q = b + 2; d = q - p; below = q - p < 0; size = sizeof(p - q); ip = t + 5; iq = t + 2;\r\n"
       "  e = ip - iq; }\r\n",
       {{"d", -3}, {"below", 1}, {"size", 4}, {"e", 3}}},
      {"an array in a difference", "char buf[8]; char *end = 0; int n = 0;\r\nvoid main() { end = buf + 3; n = end - buf; }\r\n",
       {}, bad_sum},
      {"an address minus a pointer", "int x[4]; int *p = 0; int r = 0;\r\nvoid main() { p = x; r = &x[1] - p; }\r\n", {},
       bad_sum},
      {"a pointer minus an address", "int x[4]; int *p = 0; int r = 0;\r\nvoid main() { p = &x[2]; r = p - &x[0]; }\r\n",
       {}, bad_sum},
      {"an address plus an offset", "int x[4]; int *p = 0; int *q = 0; int r = 0;\r\n"
       "void main() { q = &x[0] + 1; p = x; r = q - p; }\r\n", {{"r", 1}}},
      {"a // comment ends at LF too", "int r = 0;\r\nvoid main() {\r\n  r = 1; // set r\n  r = 2;\r\n}\r\n", {{"r", 2}}},
      {"a \\ does not carry a // comment on", "int r = 0;\r\nvoid main() {\r\n  // note \\\r\n  r = 5;\r\n}\r\n", {{"r", 5}}},
      {"a missing include brings nothing", "#include <conifg.h>\r\nint r = 0;\r\nvoid main() { r = COUNT; }\r\n", {},
       not_found},
      {"statements use A and B",
       "int x = 1; unsigned char a = 0; unsigned char s = 0; unsigned char t = 0; char w = 0;\r\n"
       "void main() { _A = 7; x = x + 300; a = _A; _A = 3; _B = 4; _A = _A + _B; s = _A; _B = _A + _B; t = _B; w = _A - 1; }\r\n",
       {{"x", 301}, {"a", 1}, {"s", 7}, {"t", 11}, {"w", 6}}},
      {"a register form of two steps", "void main() { _B = 4; _B = _B + 1; }\r\n", {}, bad_sum},
      {"a register sum of three", "void main() { _A = 1; _B = 2; _A = _A + _B + 1; }\r\n", {}, bad_sum},
      {"_A above _B as unsigned bytes", "unsigned char r = 9;\r\nvoid main() { _A = 200; _B = 100; r = _A > _B; }\r\n",
       {{"r", 1}}},
      {"_B above _A as unsigned bytes", "unsigned char s = 9;\r\nvoid main() { _A = 200; _B = 100; s = _B > _A; }\r\n",
       {{"s", 0}}},
      {"_A equal to a constant", "int r = 0;\r\nvoid main() { _A = 5; if (_A == 5) r = 1; }\r\n", {}, bad_equality},
      {"_A below a constant", "int r = 0;\r\nvoid main() { _A = 5; if (_A < 9) r = 1; }\r\n", {}, bad_order},
      {"_A above a variable", "int r = 0; char c = 3;\r\nvoid main() { _A = 5; if (_A > c) r = 1; }\r\n", {}, bad_order},
      {"the register copied into a char first", "int r = 0; char c = 0;\r\nvoid main() { _A = 5; c = _A; if (c == 5) r = 1; }\r\n",
       {{"r", 1}}},
      {"++_A and --_A step A",
       "unsigned char r = 0; unsigned char s = 0;\r\nvoid main() { _A = 5; ++_A; r = _A; _A = 5; --_A; s = _A; }\r\n",
       {{"r", 6}, {"s", 4}}},
      {"_A++", "void main() { _A = 5; _A++; }\r\n", {}, step_after},
      {"_A--", "void main() { _A = 5; _A--; }\r\n", {}, step_after},
      {"++_B", "void main() { _B = 5; ++_B; }\r\n", {}, step_before},
      {"--_B", "void main() { _B = 5; --_B; }\r\n", {}, step_before},
      {"the register forms _B & _A, _B | _A and _B ^ _A",
       "unsigned char x = 0; unsigned char y = 0; unsigned char z = 0;\r\n"
       "void main() { _A = 12; _B = 10; _A = _B & _A; x = _A; _A = 12; _A = _B | _A; y = _A; _A = 12; _A = _B ^ _A; z = _A; }\r\n",
       {{"x", 8}, {"y", 14}, {"z", 6}}},
      {"_A & a constant", "void main() { _A = 5; _A = _A & 1; }\r\n", {}, bad_bitwise},
      {"_A | a variable", "char c = 1;\r\nvoid main() { _A = 5; _A = _A | c; }\r\n", {}, bad_bitwise},
      {"_A * _B", "void main() { _A = 5; _B = 3; _A = _A * _B; }\r\n", {}, bad_product},
      {"_A << 2", "void main() { _A = 5; _A = _A << 2; }\r\n", {}, bad_shift},
      {"reading a variable sets the address register",
       "char c = 42; unsigned char at = 0;\r\n"
       "void main() { _A2 = 2; _A1 = c; _A0 = 0; _NOP; _RAM = 5; _A2 = 0x01; _A1 = 0x2A; _A0 = 0; _NOP; _A = _RAM; at = _A; }\r\n",
       {{"at", 5}}},
      {"the address register set last",
       "char c = 42; unsigned char at = 0;\r\n"
       "void main() { _A = c; _A2 = 0x02; _A1 = 0; _A0 = 0; _NOP; _RAM = _A; " + read_back_020000,
       {{"at", 42}}},
      {"a condition's jump sets the address register",
       "char k = 1; unsigned char at = 0;\r\n"
       "void main() { _A2 = 2; _A1 = 0; _A0 = 0; _NOP; _RAM = 9; if (k) _RAM = 5; " + read_back_020000,
       {{"at", 9}}},
      {"_RAM = after a condition in its statement", "char k = 1;\r\nvoid main() { _A2 = 2; _A1 = 0; _A0 = 0; _NOP; k && (_RAM = 5); }\r\n",
       {}, ram_refused},
      {"_RAM = after the address in one statement of comma parts",
       "unsigned char at = 0;\r\n"
       "void main() { _A2 = 0x02, _A1 = 0, _A0 = 0, _NOP, _RAM = 5; " + read_back_020000,
       {{"at", 5}}},
      // The string lies after the globals and main's own RAM, at 0x01001F.
      {"a string in comma parts is stored before the first part",
       "unsigned char at = 0; char *base = 0x10000; char s0 = 0; char s1 = 0; char s2 = 9;\r\n"
       "void main() { _A2 = 0x02, _A1 = 0, _A0 = 0, _NOP, _RAM = \"ab\";\r\n"
       "  _A2 = 2; _A1 = 0; _A0 = 0; _NOP; _A = _RAM; at = _A; s0 = base[at]; s1 = base[at + 1]; s2 = base[at + 2]; }\r\n",
       {{"at", 0x1F}, {"s0", 'a'}, {"s1", 'b'}, {"s2", 0}}},
      {"a string into a pointer after the address is set",
       "char *p = 0; char p0 = 0; char p2 = 9;\r\nvoid main() { _A2 = 0x02; _A1 = 0; _A0 = 0; _NOP; p = \"ab\"; p0 = p[0]; p2 = p[2]; }\r\n",
       {{"p0", 'a'}, {"p2", 0}}},
      {"_A && _B", "int r = 0;\r\nvoid main() { r = _A && _B; }\r\n", {}, operand_query},
      {"_A && _B in brackets", "int r = 0;\r\nvoid main() { r = (_A && _B) + 1; }\r\n", {}, paren_query},
      {"_A || _B in brackets", "int r = 0;\r\nvoid main() { r = (_A || _B) + 1; }\r\n", {}, paren_query},
      {"a variable && _B in brackets", "int r = 0; char c = 1;\r\nvoid main() { r = (c && _B) + 1; }\r\n", {}, paren_query},
      {"_A && _B as an index", "int r = 0; unsigned char buf[4];\r\nvoid main() { r = buf[_A && _B]; }\r\n", {},
       in_main("主表达式处理_]_操作数查询错误")},
      {"_B && a variable in brackets", "int r = 0; char c = 1;\r\nvoid main() { r = (_B && c) + 1; }\r\n", {}, operand_query},
      {"_B || a variable in brackets", "int r = 0; char c = 1;\r\nvoid main() { r = (_B || c) + 1; }\r\n", {}, operand_query},
      {"_A && _B as a loop's condition", "int r = 0;\r\nvoid main() { while (_A && _B) r = 1; }\r\n", {}, operand_query},
      {"_A && _B before ?", "int r = 0;\r\nvoid main() { r = _A && _B ? 1 : 2; }\r\n", {}, operand_query},
      {"_A && _B as an arm of ?:", "int r = 0; char c = 1;\r\nvoid main() { r = c ? _A && _B : 2; }\r\n", {}, operand_query},
      {"_A && _B in brackets as the first arm of ?:", "int r = 0; char c = 1;\r\nvoid main() { r = c ? (_A && _B) : 2; }\r\n", {},
       operand_query},
      {"_A && _B in brackets as the second arm of ?:", "int r = 0; char c = 1;\r\nvoid main() { r = c ? 1 : (_A && _B); }\r\n", {},
       operand_query},
      {"a chain that ends at :", "int r = 0; char c = 1;\r\nvoid main() { r = c ? c && _B : 2; }\r\n", {},
       in_main("主表达式处理_,_操作数查询错误")},
      {"_B alone in brackets as a condition", "int r = 0;\r\nvoid main() { if ((_B)) r = 1; }\r\n", {}, operand_query},
      {"_B alone in brackets before ?", "int r = 0;\r\nvoid main() { r = (_B) ? 1 : 2; }\r\n", {}, operand_query},
      {"_A && _B as an argument", "int r = 0;\r\nvoid g2(int a, int b) { r = a + b; }\r\nvoid main() { g2(_A && _B, 1); }\r\n", {},
       "正在编译g2函数...OK\r\n" + in_main("主表达式处理_,_操作数查询错误")},
      {"_A && _B as an argument after one that is computed",
       "int r = 0; char c = 1;\r\nvoid g2(int a, int b) { r = a + b; }\r\nvoid main() { g2(c + 1, _A && _B); }\r\n", {},
       "正在编译g2函数...OK\r\n" + operand_query},
      {"_B && a variable", "int r = 0; char c = 1;\r\nvoid main() { r = _B && c; }\r\n", {}, operand_query},
      {"a variable && _B", "int r = 0; char c = 1;\r\nvoid main() { r = c && _B; }\r\n", {}, operand_query},
      {"_B as the condition of ?:", "int r = 0;\r\nvoid main() { r = _B ? 1 : 2; }\r\n", {}, operand_query},
      {"_A || a variable and _A as the condition of ?:", "int r = 9; int s = 9; char z = 0;\r\n"
       "void main() { _A = 0; r = _A || z; _A = 3; s = _A ? 1 : 2; }\r\n", {{"r", 0}, {"s", 1}}},
      {"_B as an arm of ?:", "int r = 0; char c = 0;\r\nvoid main() { _B = 9; r = c ? 1 : _B; }\r\n", {{"r", 9}}},
      {"_A || _B", "int r = 0;\r\nvoid main() { r = _A || _B; }\r\n", {}, operand_query},
      {"_A && _B as a condition", "int r = 0;\r\nvoid main() { if (_A && _B) r = 1; }\r\n", {}, operand_query},
      {"_A && a variable", "int r = 9; int s = 9; char c = 1; char z = 0;\r\n"
       "void main() { _A = 3; r = _A && c; _A = 3; s = _A && z; }\r\n", {{"r", 1}, {"s", 0}}},
      {"_B copied into a char first", "int r = 9; int s = 9; char c = 0;\r\n"
       "void main() { _A = 3; _B = 4; c = _B; r = _A && c; _A = 0; _B = 4; c = _B; s = _A && c; }\r\n",
       {{"r", 1}, {"s", 0}}},
      // A register read after code of its own statement wrote the register
      {"_A stored at a variable index", reads + "_A = 7; buf[i] = _A; }\r\n", {}, into_through_pointer},
      {"_A stored through an indexed pointer", reads + "p = buf; _A = 7; p[i] = _A; }\r\n", {}, into_through_pointer},
      {"_A stored through a pointer sum", reads + "p = buf; _A = 7; *(p + i) = _A; }\r\n", {}, into_through_pointer},
      {"_A stored at an index sum", reads + "_A = 7; buf[i + 1] = _A; }\r\n", {}, into_through_pointer},
      {"_A stored at a stepped index", reads + "_A = 7; buf[i++] = _A; }\r\n", {}, into_through_pointer},
      {"_A stored through a stepped pointer", reads + "p = buf; _A = 7; *++p = _A; }\r\n", {}, into_through_pointer},
      {"_A stored into an int element", reads + "_A = 1; t[c] = _A; }\r\n", {}, into_int},
      {"_A after && a variable", reads + "_A = 0; r = c && _A; }\r\n", {}, operand_query},
      {"_A after && a variable as a condition", reads + "_A = 0; if (c && _A) r = 1; }\r\n", {}, operand_query},
      {"_A after || a variable", reads + "c = 0; _A = 5; r = c || _A; }\r\n", {}, operand_query},
      {"_A as the first arm of ?:", reads + "c = 3; _A = 5; r = c ? _A : 7; }\r\n", {}, into_long},
      {"_A as the second arm of ?:", reads + "c = 0; _A = 5; r = c ? 7 : _A; }\r\n", {}, into_long},
      {"_A after an assignment left of a comma", reads + "_A = 9; r = (k = c, _A); }\r\n", {}, into_long},
      {"_A after its own write and an assignment", reads + "r = (_A = 5, k = c, _A); }\r\n", {}, into_long},
      {"a flag after && a variable", reads + "_A = 200; _B = 100; if (c && _ADD_A_B == 1) r = 1; }\r\n", {},
       flag_compared},
      {"_RAM as an arm of ?:", reads + "_A2 = 0x02; _A1 = 0; _A0 = 0; _NOP; _RAM = 42; _A = c ? _RAM : 7; }\r\n", {}, into_a},
      {"_RAM before a string in a later part", reads + "_A2 = 0x02; _A1 = 0; _A0 = 0; _NOP; _RAM = 42; _A = _RAM, p = \"ab\"; }\r\n",
       {}, into_a},
      {"_RAM after a variable set the address", reads + "_A = (_A2 = 2, _A1 = c, _A0 = 0, _NOP, _RAM); }\r\n", {}, into_a},
      {"++_A after && a variable", reads + "_A = 5; c && ++_A; }\r\n", {}, step_before},
      {"~_A after && a variable", reads + "_A = 5; c && (k = ~_A); }\r\n", {}, register_complement},
      {"a register form after && a variable", reads + "_A = 5; _B = 1; c && (_A = _A + _B); }\r\n", {}, bad_sum},
      {"_A as an argument before a variable", with_pick + "_A = 5; r = pick(_A, c); }\r\n", {}, pick_compiled + into_char},
      {"_A as an argument after an expression", with_pick + "_A = 5; r = pick(c + 1, _A); }\r\n", {}, pick_compiled + into_char},
      {"_A after a call of a void function", with_pick + "_A = 7; k = (hv(), _A); }\r\n", {}, pick_compiled + into_char},
      {"_B after a call as an argument", with_pick + "_B = 100; r = pick(f0(), _B); }\r\n", {}, pick_compiled + into_char},
      {"_B after its own write and a call", with_pick + "r = (_B = 5, pick(c, c), _B); }\r\n", {}, pick_compiled + into_long},
      {"_A stored through a pointer at a constant index", reads + "p = buf; _A = 7; p[2] = _A; }\r\n", {}, into_through_pointer},
      {"_RAM = ~_B after a condition", reads + "_B = 7; k && (_RAM = ~_B); }\r\n", {}, ram_refused},
      {"_RAM = ~_B after an assignment in brackets", reads + "_B = 7; _A = (k = 5, _RAM = ~_B, 0); }\r\n", {}, ram_refused},
      {"_RAM = _A + _B after an assignment in brackets", reads + "_A = (k = 5, _RAM = _A + _B, 0); }\r\n", {}, ram_refused},
      {"_RAM = _B_0 >> 1 after an assignment in brackets", reads + "_A = (k = 5, _RAM = _B_0 >> 1, 0); }\r\n", {},
       ram_refused},
      // ...and the reads that keep their values
      {"_A in the next comma part", reads + "_A = c, r = _A; }\r\n", {{"r", 1}}},
      {"_A after its own write in brackets", reads + "r = (_A = c, _A); k = (_A = 5, _A); }\r\n", {{"r", 1}, {"k", 5}}},
      {"_B after an assignment that leaves B alone", reads + "r = (_B = 5, k = c, _B); }\r\n", {{"r", 5}}},
      {"_A stored at a constant index", reads + "_A = 7; buf[3] = _A; r = buf[3]; }\r\n", {{"r", 7}}},
      {"_A stored through a pointer", reads + "p = &k; _A = 7; *p = _A; }\r\n", {{"k", 7}}},
      {"_A before && a variable", reads + "_A = 3; r = _A && c; }\r\n", {{"r", 1}}},
      {"_A after a variable left unused", reads + "_A = 3; r = (c, _A); k = (c, _A); }\r\n", {{"r", 3}, {"k", 3}}},
      {"_B after an assignment left of a comma", reads + "_B = 100; r = (k = c, _B); }\r\n", {{"r", 100}}},
      {"_A set from code", reads + "_A = c + 1; r = _A; }\r\n", {{"r", 2}}},
      {"_A after its own step", reads + "_A = 5; r = (++_A, _A); }\r\n", {{"r", 6}}},
      {"_RAM after its own address in brackets",
       reads + "_A2 = 2; _A1 = 0; _A0 = 0; _NOP; _RAM = 9; _A = (_A2 = 2, _A1 = 0, _A0 = 0, _NOP, _RAM); r = _A; }\r\n",
       {{"r", 9}}},
      {"_A as an argument after a variable", with_pick + "_A = 5; r = pick(c, _A); }\r\n", {{"r", 5}}},
      {"the parts of a for count as statements", reads + "_A = 7; _B = 5; for (k = c; _A > _B; ) { r = 1; break; }\r\n"
       "  k = c; if (_A > _B) t[0] = 1; else t[0] = 2; }\r\n", {{"r", 0}, {"t", 2}}},
      {"a condition counts as a statement", reads + "_A = 0; if (c) if (_A) r = 1; }\r\n", {{"r", 1}}},
      {"_A copied into a char first", reads + "_A = 7; k = _A; buf[i] = k; r = buf[3]; }\r\n", {{"r", 7}}},
      {"a called function's _A holds what the call left there",
       "char c = 1; char r = 0; char s = 0;\r\nchar g(char x) { return _A; }\r\nchar g2(char x) { return x; }\r\n"
       "void main() { _A = 5; r = g(c); _A = 5; s = g2(_A); }\r\n",
       {{"r", 1}, {"s", 5}}},
      // What the dialect takes, and what it does not
      {"a global whose last byte is 0xFFFFFF", "char big[16711659];\r\nvoid main() { }\r\n", {}, "RAM爆缸...\r\n"},
      {"a global whose last byte is 0xFFFFFE", "char big[16711658];\r\nvoid main() { }\r\n", {},
       "正在编译main函数...OK\r\n正在修改主函数入口跳转指令指向地址13\r\nROM使用13字\r\nRAM使用超出CPU地址范围_~!RAM爆缸...\r\n"},
      {"placed variables are not checked against the others",
       "char big[70000];\r\n@0x20000 char port[16]; @\r\nint r = 0;\r\nvoid main() { port[0] = 9; r = big[65515]; }\r\n",
       {{"r", 9}},
       "正在编译main函数...OK\r\n正在修改主函数入口跳转指令指向地址23\r\nROM使用49字\r\n"
       "RAM使用70026字节 系统保留65536字节 总占135562字节\r\n编译结束\r\n"},
      {"lines may end in a lone CR", "int r = 0;\rvoid main() {\r  // note\r  r = 5;\r}\r", {{"r", 5}}},
      {"a define never changes a string, a character or a number",
       "#define ON 1\r\n#define O 7\r\n#define x1F 5\r\nchar label[] = \"ON\"; char c = 0; int h = 0; char *p = 0; char p0 = 0;\r\n"
       "void main() { c = 'O'; h = 0x1F; p = \"ON\"; p0 = p[0]; }\r\n",
       {{"label", 'O'}, {"c", 'O'}, {"h", 0x1F}, {"p0", 'O'}}},
      {"a string initialises a char array", "char s[] = \"hi\"; char second = 0;\r\nvoid main() { second = s[1]; }\r\n",
       {{"second", 'i'}}},
      {"an unsized array with a brace list, global or local",
       "unsigned char key[] = {0x2b, 0x7e}; unsigned char k1 = 0; unsigned char first = 0; unsigned char second = 0; int n = 0;\r\n"
       "void f() { unsigned char iv[] = {0x15, 0x16}; if (n == 0) first = iv[1]; else second = iv[1]; iv[1] = 9; n++; }\r\n"
       "void main() { k1 = key[1]; f(); f(); }\r\n",
       {{"k1", 0x7e}, {"first", 0x16}, {"second", 0x16}}},
      {"a string for a char pointer by assignment", "char *p = 0; char second = 0;\r\nvoid main() { p = \"hello\"; second = p[1]; }\r\n",
       {{"second", 'e'}}},
      {"a string is no initial value of a pointer", "char *p = \"hello\";\r\nvoid main() { }\r\n", {}, "=后面符号错误\r\n"},
      {"an address is no initial value", "char c = 1; char *q = &c;\r\nvoid main() { }\r\n", {}, "=后面符号错误\r\n"},
      {"an unknown word at the head of a global declaration", "short s;\r\nvoid main() { }\r\n", {},
       "函数名称参数扫描_符号错误+ +\r\n"},
      {"uint8_t is an unknown word", "uint8_t b;\r\nvoid main() { }\r\n", {}, "函数名称参数扫描_符号错误+ +\r\n"},
      {"an unknown word at the head of a local declaration", "void main() { static int n; }\r\n", {}, not_extracted},
      {"unsigned with no type word after it", "unsigned x;\r\nvoid main() { }\r\n", {}, "unsigned后面符号错误\r\n"},
      {"signed with no type word before an initial value", "signed c = 0;\r\nvoid main() { }\r\n", {}, "signed后面符号错误\r\n"},
      {"signed with no type word after it", "signed x;\r\nvoid main() { }\r\n", {}, "signed后面符号错误\r\n"},
      {"signed alone as a parameter", "long int f(signed a) { return a; }\r\nvoid main() { }\r\n", {},
       "函数名称参数扫描_signed后面符号错误\r\n"},
      {"unsigned alone as a parameter", "long int f(unsigned a) { return a; }\r\nvoid main() { }\r\n", {},
       "函数名称参数扫描_unsigned后面符号错误\r\n"},
      {"no escapes", "char s[] = \"a\\n\"; char c1 = 0; char c2 = 0; char end = 9;\r\n"
       "void main() { c1 = s[1]; c2 = s[2]; end = s[3]; }\r\n",
       {{"s", 'a'}, {"c1", '\\'}, {"c2", 'n'}, {"end", 0}}},
      {"a cast inside sizeof", "char c = 5; int r = 0;\r\nvoid main() { r = sizeof((int) c); }\r\n", {}, not_found},
      {"sizeof of a bracket and an operand", "char c = 5; long int l = 7; int r = 0;\r\nvoid main() { r = sizeof((c) l); }\r\n",
       {}, missing_operator},
      {"sizeof of a call and an operand",
       "char c = 5; int r = 0;\r\nint g(int k) { return k + 1; }\r\nvoid main() { r = sizeof(g(1) c); }\r\n", {},
       "正在编译g函数...OK\r\n" + missing_operator},
      {"(void) before a call", "int n = 0;\r\nint f() { n++; return 5; }\r\nvoid main() { (void) f(); }\r\n", {{"n", 1}}},
      // g shares the RAM of m and of n, which it does not call; h lies above g
      {"a local's address is good only while its function runs",
       "char *keep = 0; char r = 0; char passed = 0;\r\nvoid m(char k) { char t[4]; t[0] = k; keep = t; }\r\n"
       "void g(char k) { char t[8]; int i; for (i = 0; i < 8; i++) t[i] = k; }\r\n"
       "char first(char *x) { return x[0]; }\r\nvoid h() { char t[2]; t[0] = 6; g(1); passed = first(t); }\r\n"
       "void main() { m(5); g(1); r = keep[0]; h(); }\r\n",
       {{"r", 1}, {"passed", 6}}},
      {"a string literal's address returned and kept",
       "char *p = 0; char *q = 0; char p0 = 0; char q1 = 0;\r\nchar *f() { return \"hi\"; }\r\nvoid n() { q = \"ok\"; }\r\n"
       "void g(char k) { char t[8]; int i; for (i = 0; i < 8; i++) t[i] = k; }\r\n"
       "void main() { p = f(); n(); g(0); p0 = p[0]; q1 = q[1]; }\r\n",
       {{"p0", 'h'}, {"q1", 'k'}}},
      {"an array of another width for a pointer parameter",
       "unsigned long int w[2] = {0x11223344, 0x55667788}; int r = 0;\r\n"
       "unsigned char pick(unsigned char *p, int i) { return p[i]; }\r\nvoid main() { r = pick(w, 7); }\r\n", {{"r", 0x55}}},
      {"(void) as a parameter list", "int r = 0;\r\nint f(void) { return 7; }\r\nvoid main() { r = f(); }\r\n", {{"r", 7}}},
      {"int main(void) returning 0", "int r = 0;\r\nint main(void) { r = 1; return 0; r = 2; }\r\n", {{"r", 1}}},
      {"return; in void main()", "int r = 0;\r\nvoid main() { r = 1; return; r = 2; }\r\n", {{"r", 1}}},
      {"arguments convert as an assignment does",
       "unsigned int u = 0x1234; unsigned long int ul = 0x89ABCDEF; char m = -1; unsigned char um = 255;\r\n"
       "unsigned char low = 0; int middle = 0; int widened = 0; int unsigned_widened = 0;\r\n"
       "unsigned char fu(unsigned char p) { return p; }\r\nint fi(int p) { return p; }\r\n"
       "void main() { low = fu(u); middle = fi(ul); widened = fi(m); unsigned_widened = fi(um); }\r\n",
       {{"low", 0x34}, {"middle", -12817}, {"widened", -1}, {"unsigned_widened", 255}}},
      {"results convert to the function's type",
       "int w = -3; long int big = 70000; long int wide = 0; char narrow = 0;\r\n"
       "long int lf() { return w; }\r\nchar cf() { return big; }\r\nvoid main() { wide = lf(); narrow = cf(); }\r\n",
       {{"wide", -3}, {"narrow", 112}}},
      {"a local array and &a[i] as arguments",
       "char r = 0; char s = 0;\r\nchar second(char v[]) { return v[1]; }\r\nchar at(char *p) { return *p; }\r\n"
       "void main() { char a[3] = {4, 5, 6}; int i; i = 2; r = second(a); s = at(&a[i]); }\r\n",
       {{"r", 5}, {"s", 6}}},
      {"statement forms that ported code uses",
       "char c = 3; char i = 0; char n = 0; char m = 0; char q = 0; long int t[2] = {0, 0}; long int t1 = 0;\r\n"
       "void main() { for (; c; i++) c--; do if (n < 5) { n++; } while (n < 3); while (q < 4) if (q < 9) { q++; m++; }\r\n"
       "  t[0] = t[1] = 70000; t1 = t[1]; }\r\n",
       {{"i", 3}, {"n", 3}, {"m", 4}, {"t", 70000}, {"t1", 70000}}},
      {"return a, b returns b",
       "char c = 1; char k4 = 0; char k5 = 0; char n = 0; char two = 0; char three = 0; int big = 0; char next = 0;\r\n"
       "char set = 0; long int wide = 0; char after_call = 0;\r\n"
       "char h2() { return 1, 2; }\r\nchar h3() { return 1, 2, 3; }\r\nint hc() { return c, 300; }\r\n"
       "char hk() { return k4 = 4, k4 + 1; }\r\nchar hs() { return 1, k5 = 5; }\r\n"
       "long int hl() { if (c) return c + 1, 70000; return 0; }\r\nvoid h0() { n = 1; }\r\nchar hv() { return h0(), 9; }\r\n"
       "void main() { two = h2(); three = h3(); big = hc(); next = hk(); set = hs(); wide = hl(); after_call = hv(); }\r\n",
       {{"two", 2}, {"three", 3}, {"big", 300}, {"next", 5}, {"k4", 4}, {"set", 5}, {"k5", 5}, {"wide", 70000},
        {"after_call", 9}, {"n", 1}}},
      {"the parts of a return's value are statements of their own",
       "char c = 1; char r = 0; char s = 0; char k = 0;\r\nchar ha() { return _A = c, _A; }\r\n"
       "char hq() { return c ? 1 : 2, 3; }\r\nvoid main() { r = ha(); s = hq(); }\r\n",
       {{"r", 1}, {"s", 3}}},
      {"a return with no comma outside brackets",
       "char c = 1; char k = 0; char r = 0; char s = 0; int t = 0;\r\nchar hb() { return (1, 2); }\r\n"
       "char hk() { return (k = 3, k) + 1; }\r\nint main() { r = hb(); s = hk(); t = 1; return k = 5, 0; t = 2; }\r\n",
       {{"r", 2}, {"s", 4}, {"k", 5}, {"t", 1}}},
      {"a comma in the middle arm of a returned ?:", "char c = 1; char r = 0;\r\nchar h() { return c ? 1, 2 : 3; }\r\n"
       "void main() { r = h(); }\r\n", {}, "正在编译h函数...\r\n主表达式处理_,_三目运算符?:错误_!- =~...\r\n"},
      {"recursion", "int f(int n) { return f(n); }\r\nvoid main() { }\r\n", {}, "调用了未定义的函数\r\n"},
      {"a pointer to a function as a global", "void (*hook)(int v);\r\nvoid main() { }\r\n", {},
       "函数名称参数扫描_符号错误+ +\r\n"},
      {"a pointer to a function with a result as a global", "int (*hook)(int v);\r\nvoid main() { }\r\n", {}, "符号错误\r\n"},
      {"a pointer to a function with a pointer result as a global", "int *(*hook)(char c);\r\nvoid main() { }\r\n", {},
       "符号错误\r\n"},
      {"a pointer to a function as a parameter that is called",
       "int r = 0;\r\nint g() { return 1; }\r\nvoid emit(void (*out)(char c), char c) { out(c); }\r\nvoid main() { }\r\n", {},
       "正在编译g函数...OK\r\n调用了未定义的函数\r\n"},
      {"a pointer to a void function as the first parameter",
       "int r = 0;\r\nvoid emit(void (*out)(char c), char c) { r = c; }\r\nvoid main() { }\r\n", {},
       "函数名称参数扫描_(void...?错误\r\n"},
      {"a pointer to a function as another parameter",
       "int r = 0;\r\nvoid emit(char c, int (*out)(char c)) { r = c; }\r\nvoid main() { }\r\n", {}, "(?,?错误\r\n"},
      {"a pointer to a function as a local", "int r = 0;\r\nint g() { return 1; }\r\nvoid main() { void (*f)(int); r = 1; }\r\n",
       {}, "正在编译g函数...OK\r\n调用了未定义的函数\r\n"},
      {"a pointer to a function with a result as a local", "int r = 0;\r\nint g() { return 1; }\r\nvoid main() { int (*f)(int); r = 1; }\r\n",
       {}, "正在编译g函数...OK\r\n调用了未定义的函数\r\n"},
      {"a pointer to a function with a pointer result as a local",
       "int r = 0;\r\nint g() { return 1; }\r\nvoid h() { char *(*f)(int); r = 1; }\r\nvoid main() { h(); }\r\n", {},
       "正在编译g函数...OK\r\n正在编译h函数...\r\n符号错误\r\n"},
      {"a variable argument list", "int r = 0;\r\nint sum(int n, ...) { return n; }\r\nvoid main() { r = sum(1, 2); }\r\n", {},
       "函数名称参数扫描_符号错误..- -\r\n"},
      // C habits it refuses
      {"#include with quotes", "#include \"uart.h\"\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"an include line after a declaration", "int r = 0;\r\n#include <config.h>\r\nvoid main() { r = N; }\r\n", {},
       not_a_type, {{"config.h", "#define N 3\r\n"}}},
      {"an include name with a -", "#include <lcd-1602.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {}, not_a_type,
       {{"lcd-1602.h", "#define N 3\r\n"}}},
      {"an include name with a space", "#include <a b.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {}, not_a_type,
       {{"a b.h", "#define N 3\r\n"}}},
      {"an include name with a folder", "#include <sub/h.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {}, not_a_type,
       {{"sub/h.h", "#define N 3\r\n"}}},
      {"an include name with ./", "#include <./h.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {}, not_a_type,
       {{"h.h", "#define N 3\r\n"}}},
      {"an include name that starts with a digit", "#include <1x.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {}, not_a_type,
       {{"1x.h", "#define N 3\r\n"}}},
      {"an include name of letters, digits, _ and .", "#include <lcd_1602.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n",
       {{"r", 3}}, {}, {{"lcd_1602.h", "#define N 3\r\n"}}},
      {"an include name of GBK characters", "#include <配置.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {{"r", 3}}, {},
       {{"配置.h", "#define N 3\r\n"}}},
      {"a define of a character", "#define SEP ';'\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"a define of an expression", "#define CELLS (ROWS * COLS)\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"a define of a string", "#define MSG \"hi\"\r\nchar s[] = MSG;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"a define of more than one word", "#define NEG -1\r\nint r = 0;\r\nvoid main() { r = NEG; }\r\n", {}, not_a_type},
      {"-1 where it is used, or a global", "int neg = -1; int r = 0; int s = 0;\r\nvoid main() { r = -1; s = neg; }\r\n",
       {{"r", -1}, {"s", -1}}},
      {"a define ending in ;", "#define N 10;\r\nint r = N;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"#undef", "#undef X\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"#pragma", "#pragma once\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"#if", "#if 1\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"an include guard", "#include <config.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {}, not_a_type,
       {{"config.h", "#ifndef CONFIG_H\r\n#define CONFIG_H\r\n#define N 3\r\n#endif\r\n"}}},
      {"a header of globals included from two files", "#include <a.h>\r\n#include <b.h>\r\nvoid main() { }\r\n", {},
       "变量和变量名称重复- =\r\n",
       {{"common.h", "int shared = 0;\r\n"}, {"a.h", "#include <common.h>\r\n"}, {"b.h", "#include <common.h>\r\n"}}},
      {"a header of defines included from two files",
       "#include <a.h>\r\n#include <b.h>\r\nint r = 0;\r\nvoid main() { r = K; }\r\n", {{"r", 3}}, {},
       {{"common.h", "#define K 3\r\n"}, {"a.h", "#include <common.h>\r\n"}, {"b.h", "#include <common.h>\r\n"}}},
      {"a define with no value before a define", "#define DEBUG\r\n#define LIMIT 3\r\nint r = 0;\r\nvoid main() { }\r\n", {},
       not_a_type},
      {"a define with no value before a declaration", "#define DEBUG\r\nint r = 0;\r\nvoid main() { }\r\n", {}, not_a_type},
      {"a define with no value but a comment", "#define DEBUG // on\r\nint r = 0;\r\nvoid main() { }\r\n", {},
       not_a_type},
      {"a define with no value before a function", "int r = 0;\r\n#define DEBUG\r\nchar f() { return 3; }\r\nvoid main() { }\r\n",
       {}, not_a_type},
      {"a define with no value in a function", "int r = 0;\r\nvoid main() {\r\n#define DEBUG\r\n  do { r++; } while (r < 3);\r\n}\r\n",
       {}, unrecognised},
      {"a define with no value in a parameter list",
       "int r = 0;\r\nvoid f(\r\n#define DEBUG\r\nunsigned char a) { r = a; }\r\nvoid main() { f(3); }\r\n", {},
       "函数名称参数扫描_符号错误..- -\r\n"},
      {"a define with no value at the end of a header", "#include <debug.h>\r\nint r = 0;\r\nvoid main() { }\r\n", {},
       not_a_type, {{"debug.h", "#define DEBUG"}}},
      {"a define with no value on the last line of a header", "#include <debug.h>\r\nint r = 0;\r\nvoid main() { }\r\n",
       {}, not_a_type, {{"debug.h", "#define DEBUG\r\n"}}},
      {"a define with a value", "#define DEBUG 1\r\nint r = 0;\r\nvoid main() { r = DEBUG; }\r\n", {{"r", 1}}},
      {"a define's value before a block comment", "#define BIAS 0x84 /* bias */\r\nint r = 0;\r\nvoid main() { r = BIAS; }\r\n",
       {{"r", 0x84}}},
      {"a define's value before a line comment", "#define BIAS 0x84 // bias\r\nint r = 0;\r\nvoid main() { r = BIAS; }\r\n",
       {{"r", 0x84}}},
      {"a define of another define's name as an array length",
       "#define LIMIT 10\r\n#define MAX LIMIT\r\nchar buf[MAX];\r\nvoid main() { }\r\n", {}, "[]对数错误\r\n"},
      {"a define of another define's name as an initial value",
       "#define LIMIT 10\r\n#define MAX LIMIT\r\nint r = MAX;\r\nvoid main() { }\r\n", {}, bad_initial_value},
      {"a define of another define's name in a function",
       "#define LIMIT 10\r\n#define MAX LIMIT\r\nint r = 0;\r\nvoid main() { r = MAX; }\r\n", {}, not_found},
      {"a define of a variable's name", "#define MAX LIMIT\r\nint LIMIT = 4; int r = 0;\r\nvoid main() { r = MAX; }\r\n",
       {{"r", 4}}},
      {"a define of the number", "#define MAX 10\r\nchar buf[MAX]; int r = MAX; int s = 0;\r\nvoid main() { s = MAX; }\r\n",
       {{"r", 10}, {"s", 10}}},
      {"no library", "#include <stdio.h>\r\nvoid main() { printf(\"hi\"); }\r\n", {}, "调用了未定义的函数\r\n"},
      {"a missing include's name as an array length", "#include <config.h>\r\nchar buf[SIZE];\r\nvoid main() { }\r\n", {},
       "[]对数错误\r\n"},
      {"a missing include's name as an initial value", "#include <config.h>\r\nint r = START;\r\nvoid main() { }\r\n", {},
       bad_initial_value},
      {"a character escape '\\0'", "int r = 0;\r\nvoid main() { r = '\\0'; }\r\n", {}, not_extracted},
      {"a character escape '\\n'", "int r = 0;\r\nvoid main() { r = '\\n'; }\r\n", {}, not_extracted},
      {"a character escape '\\x41'", "int r = 0;\r\nvoid main() { r = '\\x41'; }\r\n", {}, not_extracted},
      {"a character escape in a global's list", "unsigned char d[3] = {'a', '\\n', 'b'};\r\nvoid main() { }\r\n", {}, "缺少,或}\r\n"},
      {"a character escape in a local's list", "void main() { unsigned char d[3] = {'a', '\\n', 'b'}; }\r\n", {}, in_main("缺少,或}")},
      {"a character escape as a global's initial value", "char e = '\\n';\r\nvoid main() { }\r\n", {}, no_separator},
      {"a character escape as a local's initial value", "void main() { char e = '\\n'; }\r\n", {}, in_main("缺少,或;")},
      {"a number in a global's list", "unsigned char d[3] = {'a', 10, 'b'}; int r = 0;\r\nvoid main() { r = d[1]; }\r\n", {{"r", 10}}},
      {"_Pragma before a loop", "int r = 0; int i = 0;\r\nvoid main() { _Pragma(\"unroll\") for (i = 0; i < 2; i++) r++; }\r\n", {},
       "调用了未定义的函数\r\n"},
      {"_Pragma in a function's head", "int r = 0;\r\nvoid _Pragma(\"entrypoint\") f(void) { r = 1; }\r\nvoid main() { f(); }\r\n", {},
       "函数名称参数扫描_符号错误..- -\r\n"},
      {"a global for a static local", "int f_n = 0; int r = 0;\r\nvoid f() { f_n++; r = f_n; }\r\nvoid main() { f(); f(); }\r\n",
       {{"r", 2}}},
      {"an empty main.c", "", {}, "文本结束\r\n"},
      {"a main.c of globals alone", "int r = 0; char c = 1;\r\n", {}, "文本结束\r\n"},
      {"an L suffix", "long int r = 0;\r\nvoid main() { r = 100000L; }\r\n", {}, not_extracted},
      {"a u suffix", "int r = 0;\r\nvoid main() { r = 0xF0u; }\r\n", {}, not_extracted},
      {"a binary literal", "int r = 0;\r\nvoid main() { r = 0b101; }\r\n", {}, not_extracted},
      {"an L suffix in an initial value", "long int r = 100000L;\r\nvoid main() { }\r\n", {}, no_separator},
      {"a u suffix in an initial value", "int r = 0xF0u;\r\nvoid main() { }\r\n", {}, no_separator},
      {"a binary literal in an initial value", "int r = 0b101;\r\nvoid main() { }\r\n", {}, no_separator},
      {"what to write instead of suffixes", "long int big = 0; int f0 = 0; int five = 0;\r\n"
       "void main() { big = 100000; f0 = 0xF0; five = 5; }\r\n", {{"big", 100000}, {"f0", 0xF0}, {"five", 5}}},
      {"two strings side by side in a declaration", "char s[] = \"ab\" \"cd\";\r\nvoid main() { }\r\n", {}, "''?错误\r\n"},
      {"two strings side by side in a function", "char *p = 0;\r\nvoid main() { p = \"ab\" \"cd\"; }\r\n", {},
       in_main("子表达式处理_单目运算符处理_操作数和操作数之间缺少运算符...~- =")},
      {"two strings side by side as an argument", "int r = 0;\r\nint f(char *s) { return s[0]; }\r\nvoid main() { r = f(\"ab\" \"cd\"); }\r\n",
       {}, "正在编译f函数...OK\r\n" + in_main("主表达式处理_)_函数参数扫描错误_!- =~.....")},
      {"two strings side by side before another argument",
       "int r = 0;\r\nint f(char *s, int k) { return s[k]; }\r\nvoid main() { r = f(\"ab\" \"cd\", 1); }\r\n", {},
       "正在编译f函数...OK\r\n" + in_main("主表达式处理_)_函数参数扫描错误_!- =~.....")},
      {"one string as an argument", "int r = 0;\r\nint f(char *s) { return s[3]; }\r\nvoid main() { r = f(\"abcd\"); }\r\n",
       {{"r", 'd'}}},
      {"a compound literal", "char *p = 0; int r = 0;\r\nvoid main() { p = (char[]){1, 2}; r = p[1]; }\r\n", {},
       in_main("C代码表达式提取_运算符错误....!- =~")},
      {"a compound literal as an argument", "int r = 0;\r\nint f(char *s) { return s[1]; }\r\nvoid main() { r = f((char[]){1, 2}); }\r\n",
       {}, "正在编译f函数...OK\r\n" + in_main("C代码表达式提取_运算符错误....!- =~")},
      {"a compound literal with a length", "char *p = 0; int r = 0;\r\nvoid main() { p = (char[2]){1, 2}; r = p[1]; }\r\n", {},
       unrecognised},
      {"a compound literal as a global's initial value", "char *p = (char[]){1, 2};\r\nvoid main() { }\r\n", {},
       bad_initial_value},
      {"a named array for a compound literal",
       "int r = 0;\r\nint f(char *s) { return s[1]; }\r\nvoid main() { char a[2] = {1, 2}; r = f(a); }\r\n", {{"r", 2}}},
      {"a string with no room for its NUL", "char s[3] = \"abc\";\r\nvoid main() { }\r\n", {}, "数组初始化数据超出范围\r\n"},
      {"a list longer than its global array", "int t[2] = {1, 2, 3};\r\nvoid main() { }\r\n", {}, "数组初始化数据超出范围\r\n"},
      {"a list longer than its local array", "void main() { int t[2] = {1, 2, 3}; }\r\n", {}, in_main("数组初始化数据超出范围")},
      {"a list that fits its array, or sizes it",
       "int t[3] = {1, 2, 3}; int r = 0; int s = 0;\r\nvoid main() { int u[] = {1, 2, 3}; r = t[2]; s = u[2]; }\r\n",
       {{"r", 3}, {"s", 3}}},
      {"a \" inside a string in a declaration", "char s[6] = \"x\\\"y\";\r\nvoid main() { }\r\n", {}, "''?错误\r\n"},
      {"a \" inside a string in a function", "char *p = 0;\r\nvoid main() { p = \"x\\\"y\"; }\r\n", {}, "{}对数错误\r\n"},
      {"a \" inside a string in a local declaration",
       "int r = 0;\r\nvoid f() { char s[6] = \"x\\\"y\"; r = 1; }\r\nvoid main() { f(); }\r\n", {}, "{}对数错误\r\n"},
      {"two \" inside a string in a function", "char *p = 0;\r\nvoid main() { p = \"a\\\"b\\\"c\"; }\r\n", {}, not_extracted},
      {"two \" inside a string in a local declaration", "void main() { char s[8] = \"a\\\"b\\\"c\"; }\r\n", {},
       in_main("''?错误")},
      {"a ' inside a string", "char s[] = \"it's\"; char *p = 0; char a = 0; char b = 0;\r\n"
       "void main() { p = \"it's\"; a = s[2]; b = p[2]; }\r\n", {{"a", '\''}, {"b", '\''}}},
      {"a \" stored as its byte", "char s[6] = \"xay\"; char r = 0;\r\nvoid main() { s[1] = 34; r = s[1]; }\r\n", {{"r", '"'}}},
      {"a string with room for its NUL", "char s[4] = \"abc\"; char t[] = \"abc\"; char s3 = 9; char t3 = 9;\r\n"
       "void main() { s3 = s[3]; t3 = t[3]; }\r\n", {{"s", 'a'}, {"s3", 0}, {"t3", 0}}},
      {"a comma after the last value", "int a[3] = {1, 2, 3,};\r\nvoid main() { }\r\n", {}, "{或,后面符号错误\r\n"},
      {"a designated initializer", "int a[3] = {[2] = 2};\r\nvoid main() { }\r\n", {}, "{或,后面符号错误\r\n"},
      {"a product as initial value", "int r = 2 * 3;\r\nvoid main() { }\r\n", {}, no_separator},
      {"a product as a local's initial value", "void main() { int a = 2 * 3; }\r\n", {}, in_main("缺少,或;")},
      {"a sum as initial value", "char c = 'a' + 1;\r\nvoid main() { }\r\n", {}, no_separator},
      {"a complement as initial value", "int x = ~0;\r\nvoid main() { }\r\n", {}, bad_initial_value},
      {"brackets round an initial value", "int y = (5);\r\nvoid main() { }\r\n", {}, bad_initial_value},
      {"an expression as an array length", "#define N 4\r\nchar buf[N * 2];\r\nvoid main() { }\r\n", {}, "[]对数错误\r\n"},
      {"a local with a parameter's value", "int r = 0;\r\nvoid f(int n) { int j = n; r = j; }\r\nvoid main() { f(2); }\r\n",
       {}, "正在编译f函数...\r\n=后面符号错误\r\n"},
      {"a local pointer with NULL", "void main() { char *p = NULL; }\r\n", {}, in_main("=后面符号错误")},
      {"NULL", "char *p = 0;\r\nvoid main() { p = NULL; }\r\n", {}, not_found},
      {"true in a condition", "int r = 0;\r\nvoid main() { if (true) r = 1; }\r\n", {}, operand_query},
      {"true beside &&", "int r = 0;\r\nvoid main() { if (true && r) r = 1; }\r\n", {}, operand_query},
      {"false beside ||", "int r = 0;\r\nvoid main() { if (r || false) r = 1; }\r\n", {}, operand_query},
      {"false beside || in brackets", "int r = 0;\r\nvoid main() { r = (r || false) + 1; }\r\n", {}, paren_query},
      {"false beside || as an arm of ?:", "int r = 0; char c = 1;\r\nvoid main() { r = c ? r || false : 2; }\r\n", {},
       in_main("主表达式处理_,_操作数查询错误")},
      {"true alone in brackets as a condition", "int r = 0;\r\nvoid main() { if ((true)) r = 1; }\r\n", {}, operand_query},
      {"true alone in brackets before ?", "int r = 0;\r\nvoid main() { r = (true) ? 1 : 2; }\r\n", {}, operand_query},
      {"true before ?", "int r = 0;\r\nvoid main() { r = true ? 1 : 2; }\r\n", {}, operand_query},
      {"NULL compared", "char *p = 0; int r = 0;\r\nvoid main() { if (p != NULL) r = 1; }\r\n", {}, not_found},
      {"NULL compared with a number", "int r = 0;\r\nvoid main() { if (r == NULL) r = 1; }\r\n", {}, not_found},
      {"true negated", "int r = 0;\r\nvoid main() { if (!true) r = 1; }\r\n", {}, not_found},
      {"NULL in arithmetic", "int r = 0;\r\nint g(int k) { return k; }\r\nvoid main() { r = g(NULL + 1); }\r\n", {},
       "正在编译g函数...OK\r\n" + not_found},
      {"NULL in brackets as an argument", "int r = 0;\r\nint g(char *p) { return 1; }\r\nvoid main() { r = g((NULL)); }\r\n",
       {}, "正在编译g函数...OK\r\n" + in_main("主表达式处理_)_函数实参未找到_!- =~...")},
      {"0 for NULL", "char *p = 0; int r = 0;\r\nvoid main() { if (p != 0) r = 1; else r = 2; }\r\n", {{"r", 2}}},
      {"NULL as an argument", "int r = 0;\r\nint g(char *p) { return 1; }\r\nvoid main() { r = g(NULL); }\r\n", {},
       "正在编译g函数...OK\r\n" + in_main("主表达式处理_)_函数实参未找到_!- =~...")},
      {"NULL as the last of two arguments", "int r = 5;\r\nvoid g2(int a, int b) { r = a + b; }\r\nvoid main() { g2(1, NULL); }\r\n",
       {}, "正在编译g2函数...OK\r\n" + in_main("主表达式处理_)_函数实参未找到_!- =~...")},
      {"NULL as the first of two arguments", "int r = 5;\r\nvoid g2(int a, int b) { r = a + b; }\r\nvoid main() { g2(NULL, 1); }\r\n",
       {}, "正在编译g2函数...OK\r\n" + in_main("主表达式处理_,_操作数查询错误_!- =~...")},
      {"NULL as an arm of ?:", "int r = 5;\r\nvoid main() { r = r ? NULL : 2; }\r\n", {}, not_found},
      {"true", "int r = 0;\r\nvoid main() { r = true; }\r\n", {}, not_found},
      {"false", "int r = 0;\r\nvoid main() { r = false; }\r\n", {}, not_found},
      {"a declaration in an inner block", "int r = 0;\r\nvoid main() { if (r) { int t; t = 1; } }\r\n", {}, not_extracted},
      {"a global after the first function", "int r = 0;\r\nvoid f() { }\r\nint late = 0;\r\nvoid main() { }\r\n", {},
       "正在编译f函数...OK\r\n函数名称参数扫描_符号错误+ +\r\n"},
      {"a header that holds functions", "#include <lib.h>\r\nint r;\r\nvoid main() { r = twice(2); }\r\n", {},
       "正在编译twice函数...OK\r\n函数名称参数扫描_符号错误+ +\r\n",
       {{"lib.h", "int twice(int a) { return a + a; }\r\n"}}},
      {"the globals in a header before the functions' header",
       "#include <globals.h>\r\n#include <lib.h>\r\nvoid main() { r = twice(2); }\r\n", {{"r", 4}}, {},
       {{"globals.h", "int r = 0;\r\n"}, {"lib.h", "int twice(int a) { return a + a; }\r\n"}}},
      {"a prototype", "int f(int a);\r\nint f(int a) { return a; }\r\nvoid main() { }\r\n", {},
       "正在编译f函数...\r\n函数定义错误\r\n"},
      {"a prototype in a body of a function defined above",
       "int r = 0;\r\nint f(int a) { return a; }\r\nvoid main() { int f(int a); r = 1; }\r\n", {},
       "正在编译f函数...OK\r\n" + in_main("(????错误")},
      {"a prototype in a body", "int r = 0;\r\nvoid main() { int f(int a); r = 1; }\r\n", {}, "调用了未定义的函数\r\n"},
      {"a function after main", "int r = 0;\r\nvoid main() { r = 1; }\r\nvoid g() { }\r\n", {},
       "正在编译main函数...OK\r\n正在编译g函数...OK\r\nmain函数什么情况0_o?!)\r\n"},
      {"no main", "int r = 0;\r\nvoid f() { r = 1; }\r\n", {}, "正在编译f函数...OK\r\nmain函数什么情况0_o?!)\r\n"},
      {"a ; after a function", "int r = 0;\r\nvoid f() { r = 1; };\r\nvoid main() { f(); }\r\n", {},
       "正在编译f函数...OK\r\n" + not_a_type},
      {"a ; after main", "int r = 0;\r\nvoid main() { r = 1; };\r\n", {}, "正在编译main函数...OK\r\n_函数扫描错误\r\n"},
      {"a function left without its }", "int r = 0;\r\nint g() { return 1; }\r\nvoid f() { r = 1;\r\nvoid main() { f(); }\r\n",
       {}, "正在编译g函数...OK\r\n调用了未定义的函数\r\n"},
      {"return with a value in a void function", "void f() { return 1; }\r\nvoid main() { f(); }\r\n", {},
       "正在编译f函数...\r\n语句表达式处理_return_函数类型错误....!- =~\r\n"},
      {"an unused label before an assignment", "int r = 0;\r\nvoid main() { top: r = 1; }\r\n", {},
       in_main("C代码表达式提取_赋值符出现在三目运算符内部错误....!- =~")},
      {"an unused label before an if that assigns", "int r = 0;\r\nvoid main() { top: if (r) r = 1; }\r\n", {},
       in_main("C代码表达式提取_赋值符出现在三目运算符内部错误....!- =~")},
      {"an unused label before a step", "int r = 0;\r\nvoid main() { r++; top: r++; }\r\n", {}, in_main("?:对数错误...")},
      {"an unused label before a call", with_g + "void main() { top: g(1); }\r\n", {},
       "正在编译g函数...OK\r\n" + in_main("?:对数错误...")},
      {"an unused label before a return", "int r = 0;\r\nint f() { top: return 1; }\r\nvoid main() { r = f(); }\r\n", {},
       "正在编译f函数...\r\nC代码表达式提取_操作数错误....!- =~\r\n"},
      {"an unused label before a goto", "int r = 0;\r\nvoid main() { top: goto end; end: r = 1; }\r\n", {}, not_extracted},
      {"an unused label before a lone ;", "int r = 0;\r\nvoid main() { top: ; }\r\n", {},
       in_main("C代码表达式提取_运算符错误....!- =~")},
      {"an unused label before a block", "int r = 0;\r\nvoid main() { top: { r = 1; } }\r\n", {},
       unrecognised},
      {"a goto back", "int r = 0;\r\nvoid main() { again: r++; if (r < 3) goto again; }\r\n", {}, in_main("?:对数错误...")},
      {"a goto forward", "int r = 0;\r\nvoid main() { goto end; r = 1; end: r = 2; }\r\n", {{"r", 2}}},
      {"an assignment after a ?: and a comma", "char c = 1; char k = 0; char r = 0;\r\nvoid main() { r = c ? 1 : 2, k = 3; }\r\n",
       {}, assignment_after_conditional},
      {"another assignment after a ?: and a comma", "char c = 1; char x = 0; char y = 0;\r\nvoid main() { x = c ? 7 : 8, y = 2; }\r\n",
       {}, assignment_after_conditional},
      {"a compound assignment after a ?: and a comma",
       "char c = 1; char r = 0; unsigned char buf[2];\r\nvoid main() { r = c ? 1 : 2, buf[0] += 1; }\r\n", {},
       assignment_after_conditional},
      {"an assignment after a ?: in a for's first part",
       "char c = 1; char k = 0; char r = 0;\r\nvoid main() { for (k = c ? 1 : 2, r = 0; k < 3; k++) r++; }\r\n", {},
       assignment_after_conditional},
      {"an assignment in the middle arm of ?:", "char c = 1; char k = 0; char r = 0;\r\nvoid main() { r = c ? k = 4 : 2; }\r\n",
       {}, assignment_after_conditional},
      {"the ?: bracketed", "char c = 1; char k = 0; char r = 0;\r\nvoid main() { r = (c ? 1 : 2), k = 3; }\r\n",
       {{"r", 1}, {"k", 3}}},
      {"the assignment in the middle arm bracketed", "char c = 1; char k = 0; char r = 0;\r\nvoid main() { r = c ? (k = 4) : 2; }\r\n",
       {{"r", 4}, {"k", 4}}},
      {"the assignment first", "char c = 1; char k = 0; char r = 0;\r\nvoid main() { k = 3, r = c ? 1 : 2; }\r\n",
       {{"r", 1}, {"k", 3}}},
      {"a comma in the middle arm of ?:", "char c = 1; char r = 0;\r\nvoid main() { r = c ? 1, 2 : 3; }\r\n", {},
       in_main("主表达式处理_,_三目运算符?:错误_!- =~...")},
      {"the middle arm's comma bracketed", "char c = 1; char r = 0;\r\nvoid main() { r = c ? (1, 2) : 3; }\r\n", {{"r", 2}}},
      {"two gotos to one label", "int r = 0;\r\nvoid main() { if (r) goto end; if (r) goto end; r = 1; end: r = 2; }\r\n",
       {}, in_main("语句表达式处理_goto名称重复错误....!- =~")},
      {"sizeof of a type", "int r = 0;\r\nvoid main() { r = sizeof(int); }\r\n", {},
       in_main("主表达式处理_)_sizeof_操作数查询错误_!- =~...")},
      {"sizeof of a type of two words", "int r = 0;\r\nvoid main() { r = sizeof(long int); }\r\n", {}, not_extracted},
      {"sizeof of an array", "char buf[4]; int r = 0;\r\nvoid main() { r = sizeof(buf); }\r\n", {},
       in_main("主表达式处理_)_sizeof_操作数错误_!- =~...")},
      {"the count of an array's elements", "int a[3] = {1, 2, 3}; int n = 0;\r\nvoid main() { n = sizeof(a) / sizeof(a[0]); }\r\n",
       {}, in_main("主表达式处理_)_sizeof_操作数错误_!- =~...")},
      {"sizeof of an address", "int x = 0; int r = 0;\r\nvoid main() { r = sizeof(&x); }\r\n", {},
       in_main("主表达式处理_)_sizeof_操作数错误_!- =~...")},
      {"an address against 0 in an if", "int a = 0; int r = 0;\r\nvoid main() { if (&a == 0) r = 1; }\r\n", {}, bad_equality},
      {"an address unequal to 0", "int a = 0; int r = 0;\r\nvoid main() { r = &a != 0; }\r\n", {}, bad_equality},
      {"two addresses", "int a = 0; int g = 0; int r = 0;\r\nvoid main() { r = &a == &g; }\r\n", {}, bad_equality},
      {"an array name against 0", "char b[4]; int r = 0;\r\nvoid main() { r = b == 0; }\r\n", {}, bad_equality},
      {"an address above 0", "int a = 0; int r = 0;\r\nvoid main() { r = &a > 0; }\r\n", {}, bad_order},
      {"an address as a condition", "int a = 0; int r = 0;\r\nvoid main() { if (&a) r = 1; }\r\n", {},
       in_main("主表达式处理_;_操作数类型错误_!- =~...")},
      {"addresses compared through pointers",
       "int a = 0; char buf[4]; int *p = 0; char *q = 0; int r = 5; int s = 5;\r\n"
       "void main() { p = &a; if (p == 0) r = 1; else r = 2; q = buf; s = q == buf; }\r\n",
       {{"r", 2}, {"s", 1}}},
      {"sizeof with no brackets", "int x = 0; int r = 0;\r\nvoid main() { r = sizeof x; }\r\n", {}, not_extracted},
      {"a cast to unsigned int", "unsigned int r = 0; char hi = 1;\r\nvoid main() { r = (unsigned int)hi; }\r\n", {},
       not_extracted},
      {"a cast to long int", "long int r = 0; char c = 1;\r\nvoid main() { r = (long int)c; }\r\n", {}, not_extracted},
      {"the copy idiom", "char a[2] = {1, 2}; char b[2]; char *d = 0; char *s = 0;\r\nvoid main() { d = b; s = a; *d++ = *s++; }\r\n",
       {}, in_main("子表达式处理_双目运算符处理_赋值运算的目标操作数错误~!- =")},
      {"the copy in three steps", "char a[2] = {1, 2}; char b[2] = {0, 0}; char *d = 0; char *s = 0;\r\n"
       "void main() { d = b; s = a; *d = *s; d++; s++; *d = *s; }\r\n", {{"b", 1}, {"d", FIRST_GLOBAL + 3}}},
      {"unsigned long", "unsigned long x;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long", "long x;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long long", "long long x = 0;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long int and a tab", "long int\tx = 1;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long int and a line end", "long int\r\nx = 1;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long int and a comment", "long int/* c */x = 1;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long int and a star", "long int*p;\r\nvoid main() { }\r\n", {}, "long后面符号错误\r\n"},
      {"long int and a star for a result", "long int*f() { return 0; }\r\nvoid main() { }\r\n", {},
       "long后面符号错误\r\n"},
      {"long int and a tab for a local", "void main() { long int\tx; x = 1; }\r\n", {}, in_main("long后面符号错误")},
      {"long int and a line end for the first function's result", "long int r = 0;\r\nlong int\r\nf() { return 70000; }\r\nvoid main() { r = f(); }\r\n",
       {}, "long后面符号错误\r\n"},
      {"long int and a space", "long int *p = 0; long int x = 0;\r\nlong int f() { return 70000; }\r\n"
       "void main() { long int *q; x = f(); q = p; }\r\n", {{"x", 70000}}},
      {"unsigned short", "unsigned short x = 0;\r\nvoid main() { }\r\n", {}, "unsigned后面符号错误\r\n"},
      {"a global of two dimensions", "int m[2][2];\r\nvoid main() { }\r\n", {}, "[]后面符号错误\r\n"},
      {"a local of two dimensions", "void main() { int m[2][2]; }\r\n", {}, in_main("[]后面符号错误")},
      {"an array parameter with a length", "int f(int v[10]) { return v[1]; }\r\nvoid main() { }\r\n", {}, "(...[?错误\r\n"},
      {"a two-dimensional array parameter", "int r = 0; int m[8];\r\nint f(int g[][4]) { return g[0][1]; }\r\nvoid main() { r = f(m); }\r\n",
       {}, "(..[]?错误\r\n"},
      {"a two-dimensional array read through one dimension",
       "int r = 0; int m[8];\r\nint f(int g[]) { return g[1 * 4 + 1]; }\r\nvoid main() { m[5] = 9; r = f(m); }\r\n", {{"r", 9}}},
      {"a pointer to pointers read twice", "int r = 0; char c = 5; char *pc = 0; char **pp;\r\nvoid main() { r = **pp; }\r\n", {},
       not_found},
      {"a pointer to pointers indexed twice", "int r = 0; char c = 5; char *pc = 0; char **pp;\r\nvoid main() { r = pp[0][0]; }\r\n",
       {}, not_found},
      {"the inner pointer in a variable of its own",
       "int r = 0; char c = 5; char *pc = 0; char *q = 0;\r\nvoid main() { pc = &c; q = pc; r = q[0]; }\r\n", {{"r", 5}}},
      {"an unknown word before a parameter", "int r = 0;\r\nint f(uint8_t c) { return c; }\r\nvoid main() { r = f(3); }\r\n", {},
       "(?,?错误\r\n"},
      {"a prototype without parameter names",
       "int r = 0;\r\nvoid lcdcmd(unsigned char);\r\nvoid lcdcmd(unsigned char c) { r = c; }\r\nvoid main() { lcdcmd(3); }\r\n", {},
       "(?,?错误\r\n"},
      {"an element of an array of pointers", "char *names[2]; char a = 0;\r\nvoid main() { names[0] = &a; }\r\n", {},
       not_found},
      {"an array of strings", "char *names[] = {\"wink\", \"double blink\"};\r\nvoid main() { }\r\n", {},
       "{或,后面符号错误\r\n"},
      {"an array of strings with a length", "char *names[2] = {\"wink\", \"double blink\"};\r\nvoid main() { }\r\n", {},
       "{或,后面符号错误\r\n"},
      {"a local array of strings", "void main() { char *names[] = {\"wink\", \"double blink\"}; }\r\n", {},
       in_main("{或,后面符号错误")},
      {"a function that returns the string for an index",
       "char *p = 0; char r = 0;\r\nchar *name(char i) { if (i == 1) return \"double blink\"; return \"wink\"; }\r\n"
       "void main() { p = name(1); r = p[7]; }\r\n",
       {{"r", 'b'}}},
      {"indexing a call's result",
       "char a[4] = {1, 2, 3, 4}; char r = 0;\r\nchar *pick(char *p, int i) { return p + i; }\r\n"
       "void main() { r = pick(a, 1)[2]; }\r\n", {},
       "正在编译pick函数...OK\r\n" + in_main("主表达式处理_]_数组名称错误...~- +!")},
      {"indexing a bracketed pointer sum", "char b[4] = {1, 2, 3, 4}; char *p = 0; int r = 0;\r\nvoid main() { p = b; r = (p + 1)[1]; }\r\n",
       {}, in_main("主表达式处理_]_数组名称错误...~- +!")},
      {"indexing the pointer", "char b[4] = {1, 2, 3, 4}; char *p = 0; int r = 0;\r\nvoid main() { p = b; r = p[2]; }\r\n", {{"r", 3}}},
      {"a call's result through a sum",
       "char a[4] = {1, 2, 3, 4}; char r = 0;\r\nchar *pick(char *p, int i) { return p + i; }\r\n"
       "void main() { r = *(pick(a, 1) + 2); }\r\n", {{"r", 4}}},
      {"a ?: of two arrays into a pointer",
       "char a[4] = {1, 2, 3, 4}; char b[4] = {5, 6, 7, 8}; char *p = 0; char k = 0; char r = 0;\r\n"
       "void main() { p = k ? a : b; r = p[2]; }\r\n", {{"r", 7}}},
      {"through a ?: of two pointers",
       "char a[4] = {1, 2, 3, 4}; char b[4] = {5, 6, 7, 8}; char *p = 0; char *q = 0; char k = 0; char r = 0;\r\n"
       "void main() { p = a; q = b; r = *(k ? p : q); }\r\n", {}, in_main("子表达式处理_单目运算符处理_*操作数类型错误~..")},
      {"indexing a ?: of two arrays",
       "char a[4] = {1, 2, 3, 4}; char b[4] = {5, 6, 7, 8}; char k = 0; char r = 0;\r\n"
       "void main() { r = (k ? a : b)[2]; }\r\n", {}, in_main("主表达式处理_]_数组名称错误...~- +!")},
      {"a pointer takes an address of another width",
       "unsigned char b[8] = {1, 2, 3, 4, 0x78, 0x56, 0x34, 0x12}; unsigned long int *lp = 0; unsigned long int r = 0;\r\n"
       "void main() { lp = b; r = lp[1]; }\r\n", {{"r", 0x12345678}}},
      {"a pointer of another width from an expression",
       "unsigned char b[8] = {1, 2, 3, 4, 0x78, 0x56, 0x34, 0x12}; unsigned long int *lp = 0; unsigned long int r = 0;\r\n"
       "unsigned long int s = 0;\r\nvoid main() { lp = b + 4; r = lp[0]; lp = &b[4]; s = lp[0]; }\r\n",
       {{"r", 0x12345678}, {"s", 0x12345678}}},
      {"two globals of one name in two headers", "#include <a.h>\r\n#include <b.h>\r\nvoid main() { }\r\n", {},
       "变量和变量名称重复- =\r\n", {{"a.h", "int count = 0;\r\n"}, {"b.h", "int count = 0;\r\n"}}},
      {"two functions of one name in two headers", "#include <a.h>\r\n#include <b.h>\r\nvoid main() { }\r\n", {},
       "正在编译init函数...OK\r\n正在编译init函数...\r\n函数和函数名称重复0_o~!\r\n",
       {{"a.h", "int init() { return 1; }\r\n"}, {"b.h", "int init() { return 2; }\r\n"}}},
      {"a function and a global of one name in two headers", "#include <a.h>\r\n#include <b.h>\r\nvoid main() { }\r\n", {},
       "正在编译count函数...\r\n函数和全局变量名称重复0_o~!\r\n",
       {{"a.h", "int count = 0;\r\n"}, {"b.h", "int count() { return 1; }\r\n"}}},
      {"a local hides a global and a function",
       "int r = 5; int s = 0; int t = 0;\r\nint g() { return 7; }\r\n"
       "void h() { int r; int g; r = 1; g = 2; s = r + g; }\r\nvoid main() { h(); t = r + g(); }\r\n",
       {{"s", 3}, {"t", 12}}},
      // Finding an error
      {"an unknown name", "int r = 0;\r\nvoid main() { r = y; }\r\n", {}, not_found},
      {"a cast of one word", "int r = 0; char c = 1;\r\nvoid main() { r = (int)c; }\r\n", {}, not_found},
      {"a cast of one word as an argument",
       "int r = 0; int i = 3;\r\nint x(unsigned int a, int b) { return a + b; }\r\nvoid main() { r = x((unsigned)i, 2); }\r\n", {},
       "正在编译x函数...OK\r\n" + in_main("主表达式处理_)_函数实参未找到_!- =~...")},
      {"a declaration after a statement", "void main() { int i; i = 0; int j; }\r\n", {}, not_extracted},
      {"a declaration in a for", "int r = 0;\r\nvoid main() { for (int i = 0; i < 2; i++) r++; }\r\n", {},
       not_extracted},
      {"a missing ;", "int r = 0;\r\nvoid main() { r = 1 r = 2; }\r\n", {}, not_extracted},
      {"a missing ; before a call", with_g + "void main() { r = 1 g(2); }\r\n", {}, "正在编译g函数...OK\r\n" + not_extracted},
      {"a missing ; after a call", with_g + "void main() { r = g(1) r = 2; }\r\n", {}, "正在编译g函数...OK\r\n" + bad_target},
      {"a missing ; after a step", "int r = 0;\r\nvoid main() { r++ r++; }\r\n", {}, missing_operator},
      {"a missing ; between two calls", with_g + "void main() { g(1) g(2); }\r\n", {{"n", 12}}},
      {"a missing ; after a call before }", with_g + "void main() { g(3) }\r\n", {}, "正在编译g函数...OK\r\n" + unrecognised},
      {"a missing ; after an assignment before }", "int r = 0;\r\nvoid main() { r = 1 }\r\n", {}, unrecognised},
      {"a missing ; after a step before }", "int r = 0;\r\nvoid main() { r++ }\r\n", {}, unrecognised},
      {"a missing ; before else", "int r = 0; char c = 1;\r\nvoid g(int k) { r = k; }\r\nvoid main() { if (c) g(0) else g(1); }\r\n", {},
       "正在编译g函数...OK\r\n" + not_extracted},
      {"too many arguments", "int r = 0;\r\nint x() { return 1; }\r\nvoid main() { r = x(0); }\r\n", {},
       "正在编译x函数...OK\r\n" + in_main("传递了过多的参数")},
      {"too few arguments", "int r = 0;\r\nint x(int a) { return a; }\r\nvoid main() { r = x(); }\r\n", {},
       "正在编译x函数...OK\r\n" + in_main("函数参数传递太少")},
      // the calls are checked before the function's line
      {"a call of a function defined later",
       "int r = 0;\r\nint f() { return 2; }\r\nvoid main() { r = f() + later(); }\r\nint later() { return 1; }\r\n", {},
       "正在编译f函数...OK\r\n调用了未定义的函数\r\n"},
      {"switch", "int r = 0;\r\nvoid main() { switch (r) { } }\r\n", {}, "调用了未定义的函数\r\n"},
      {"an if ... else if chain for a switch",
       "int r = 0; int k = 2;\r\nvoid main() { if (k == 1) r = 10; else if (k == 2) r = 20; else r = 30; }\r\n", {{"r", 20}}},
      {"a macro with parameters", "#define TWICE(x) x + x\r\nint r = 0;\r\nvoid main() { r = TWICE(2); }\r\n", {},
       "调用了未定义的函数\r\n"},
      // its define line stops the compile at the first function after it
      {"a macro with parameters that the first function after it does not use",
       "#define TWICE(x) x + x\r\nint r = 0;\r\nint g() { return 1; }\r\nvoid main() { r = TWICE(2); }\r\n", {}, not_a_type},
      {"a macro with parameters between functions",
       "int r = 0;\r\nint g() { return 1; }\r\n#define TWICE(x) x + x\r\nvoid main() { r = TWICE(2); }\r\n", {},
       "正在编译g函数...OK\r\n调用了未定义的函数\r\n"},
      {"a macro with parameters between functions, not used",
       "int r = 0;\r\nint g() { return 1; }\r\n#define TWICE(x) x + x\r\nvoid main() { r = g(); }\r\n", {},
       "正在编译g函数...OK\r\n" + not_a_type},
      {"a function for a macro with parameters", "int r = 0;\r\nint twice(int x) { return x + x; }\r\nvoid main() { r = twice(2); }\r\n",
       {{"r", 4}}},
      {"recursion", "int r = 0;\r\nint fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\r\n"
       "void main() { r = fib(10); }\r\n", {}, "调用了未定义的函数\r\n"},
      {"recursion as a loop over a stack of global arrays",
       "int stack[16];\r\nchar depth;\r\nint n;\r\nint r;\r\nvoid main()\r\n{\r\n  r = 0;\r\n  stack[0] = 10;\r\n"
       "  depth = 1;\r\n  while (depth > 0)\r\n  {\r\n    depth--;\r\n    n = stack[depth];\r\n    if (n < 2) r = r + n;\r\n"
       "    else\r\n    {\r\n      stack[depth] = n - 1;\r\n      stack[depth + 1] = n - 2;\r\n      depth = depth + 2;\r\n"
       "    }\r\n  }\r\n}\r\n",
       {{"r", 55}}},
      {"a line end or a tab in a string, stored as its byte",
       "char s[4] = \"a b\"; char u[3] = {'a', 10, 0}; char tab = 0; char line_end = 0; char s2 = 0; char u2 = 9;\r\n"
       "void main() { s[1] = 9; tab = s[1]; s2 = s[2]; line_end = u[1]; u2 = u[2]; }\r\n",
       {{"tab", 9}, {"s2", 'b'}, {"line_end", 10}, {"u2", 0}}},
  };
  // The fixed rows are copied into a vector so the generated groups below can be appended. Every
  // group pushes Example values of the same shape.
  std::vector<Example> all(std::begin(examples), std::end(examples));
  // More digits than the compiler reads: 9 and 10 after 0x, 12 after an octal's 0.
  for (const std::string constant : {"0x000000001", "0x0000000001", "0037777777777", "0000000000001"})
    all.push_back({constant + " in a statement", "long int g = 0;\r\nvoid main() { g = " + constant + "; }\r\n", {},
                   not_extracted});
  // A register form as an argument is refused as it is elsewhere; a char variable carries it.
  const std::string with_g2 = "long int r = 0; char k = 0;\r\nchar g2(char x) { return x; }\r\nvoid main() { _A = 5; _B = 7; ";
  // The refusals of a unary -, ! and + in front of a register, used by the register_arguments rows
  // -_A, !_A and +_A.
  const std::string minus_register = in_main("子表达式处理_单目运算符处理_操作数左侧-错误...~- -");
  const std::string not_register = in_main("子表达式处理_单目运算符处理_操作数左侧!错误...~- -");
  const std::string plus_register = in_main("子表达式处理_单目运算符处理_操作数左侧+错误...~- -");
  // Forms passed to g2's char parameter after _A = 5; _B = 7. Each form maps to a pointer to its
  // expected message, so no message string is copied. Flags and pseudo-operands such as _AH, _A2
  // or _NOP get into_char, the refusal of the copy into that char parameter.
  const std::pair<const char*, const std::string*> register_arguments[] = {
      {"_A + 1", &bad_sum},     {"_A + _B", &bad_sum},        {"_A & _B", &bad_bitwise}, {"_A_0 >> 1", &bad_shift},
      {"~_A", &register_complement}, {"-_A", &minus_register}, {"!_A", &not_register},   {"+_A", &plus_register},
      {"_A++", &step_after},    {"++_B", &step_before},       {"_AH", &into_char},       {"_ADD_A_B", &into_char},
      {"_A2", &into_char},      {"_A1", &into_char},          {"_A0", &into_char},       {"_RAM", &into_char},
      {"_NOP", &into_char}};
  // Each form becomes r = g2(form); } after with_g2, and expects g2's success line followed by the
  // message.
  for (const auto& [form, message] : register_arguments)
    all.push_back({std::string(form) + " as an argument", with_g2 + "r = g2(" + form + "); }\r\n", {},
                   "正在编译g2函数...OK\r\n" + *message});
  // the copy's message goes by the parameter's width
  for (const auto& [type, message] : {std::pair{"int", &into_int}, std::pair{"long int", &into_long}})
    all.push_back({std::string("a flag as an argument of ") + type,
                   "long int r = 0;\r\nchar gw(" + std::string(type) + " x) { return x; }\r\nvoid main() { r = gw(_AH); }\r\n",
                   {}, "正在编译gw函数...OK\r\n" + *message});
  // the forms an argument takes
  for (const auto& [form, value] : {std::pair{"++_A", 6}, std::pair{"--_A", 4}, std::pair{"_A > _B", 1}, std::pair{"_A = 7", 7}})
    all.push_back({std::string(form) + " as an argument", with_g2 + "_B = 3; r = g2(" + form + "); }\r\n", {{"r", value}}});
  // k = _A + 1 is 6, and it reaches g2 through the char variable, so r is 6.
  all.push_back({"a register form through a char variable into an argument", with_g2 + "k = _A + 1; r = g2(k); }\r\n",
                 {{"r", 6}}});
  // A register form before another argument is read after that argument's code: h4 and h5
  // take the second argument wider.
  const std::string with_h3 = "long int r = 0; char c = 1; int x = 2; int t[3]; char buf[3]; char *p = 0;\r\n"
                              "long int h3(char a, char b) { return a; }\r\nlong int h4(char a, int b) { return a; }\r\n"
                              "long int h5(char a, long int b) { return a; }\r\nchar f0() { return 5; }\r\n"
                              "void main() { p = buf; _A = 5; _B = 3; ";
  // The success lines of the four functions that with_h3 defines, in their order. They are put
  // before each refusal below.
  const std::string h3_compiled = "正在编译h3函数...OK\r\n正在编译h4函数...OK\r\n正在编译h5函数...OK\r\n正在编译f0函数...OK\r\n";
  // Calls whose first argument keeps its value although another argument follows; h3, h4 and h5
  // each return their first argument. After _A = 5; _B = 3: h3(_A > _B, c) gives 1, h5(_A = _B,
  // &x) gives 3, and h3(++_A, 1) gives 6.
  const std::pair<const char*, std::int64_t> taken_before_another[] = {
      {"h3(_A, 1)", 5},        {"h3(++_A, 1)", 6},         {"h3(_A = 7, _B)", 7},      {"h3(_A, -1)", 5},
      {"h3(--_A, sizeof(x))", 4}, {"h3(_A, buf)", 5},      {"h5(_A = _B, &x)", 3},     {"h3(_A, _A)", 5},
      {"h3(_B, c)", 3},        {"h3(_B = _A, x + 1)", 5},  {"h3(_B, c && x)", 3},      {"h4(_B, x)", 3},
      {"h3(_B, c - 1)", 3},    {"h3(_B, c << 1)", 3},      {"h5(_B, c ? 1 : 2)", 3},   {"h5(_B, 70000)", 3},
      {"h4(_B, t[1])", 3},     {"h3(_A > _B, c)", 1},      {"h3(_A > _B, f0())", 1},   {"h5(_A > _B, _B)", 1},
  };
  // Each row becomes r = call; } and expects r.
  for (const auto& [call, value] : taken_before_another)
    all.push_back({std::string(call) + " before another argument", with_h3 + "r = " + call + "; }\r\n", {{"r", value}}});
  // Calls whose second argument's code writes the register that the first argument reads. Each row
  // names the refusal it expects.
  const std::pair<const char*, const std::string*> refused_before_another[] = {
      {"h3(_A, c)", &into_char},         {"h3(++_A, t[1])", &into_char},      {"h3(_A = 7, c + 1)", &into_char},
      {"h3(--_A, f0())", &into_char},    {"h3(_B, t[c])", &into_char},        {"h3(_B, *p)", &into_char},
      {"h3(_B, f0())", &into_char},      {"h3(_B, x == 2)", &into_char},      {"h3(_B = _A, c > 0 && x)", &into_char},
      {"h3(_B, x > 2 ? 1 : 2)", &into_char}, {"h3(_B, c + 2)", &into_char},   {"h3(_B, x & 1)", &into_char},
      {"h3(_B, x << 1)", &into_char},    {"h4(_B, c)", &into_char},           {"h5(_B, x)", &into_char},
      {"h5(_B = _A, c)", &into_char},    {"h3(_B, x = c)", &into_char},       {"h3(_B, c ? x : 2)", &into_char},
      {"h3(_A > _B, _A)", &into_char},   {"h4(_A > _B, _A)", &into_int},      {"h5(_A > _B, _A)", &into_long},
  };
  // The expected log is h3_compiled followed by the row's refusal.
  for (const auto& [call, message] : refused_before_another)
    all.push_back({std::string(call) + " before another argument", with_h3 + "r = " + call + "; }\r\n", {},
                   h3_compiled + *message});
  // Register arguments: a call computes its arguments that are expressions in their places,
  // left to right, then passes them last first; a register read after other code wrote it is
  // refused. Each row follows `_A = 5; _B = 3;`; the h2 family returns a * 10 + b.
  const std::string with_h2 =
      "long int r = 0; char c = 1; char v = 2; int x = 2; unsigned char u = 4; char k = 0; int t[2] = {1, 2}; char *p = 0;\r\n"
      "int *pt = 0;\r\n"
      "long int h2(char a, char b) { return a * 10 + b; }\r\nlong int hi(int a, int b) { return a * 10 + b; }\r\n"
      "long int hl(long int a, long int b) { return a * 10 + b; }\r\n"
      "long int hu(unsigned char a, unsigned int b) { return a * 10 + b; }\r\nchar f0() { return 5; }\r\n"
      "void main() { p = &c; pt = t; _A = 5; _B = 3; ";
  // The success lines of the five functions of with_h2, in their order.
  const std::string h2_compiled =
      "正在编译h2函数...OK\r\n正在编译hi函数...OK\r\n正在编译hl函数...OK\r\n正在编译hu函数...OK\r\n正在编译f0函数...OK\r\n";
  // The write into B, as in h2(c + 1, _B = _A).
  const std::string into_b = in_main("二元式机器码生成_B_=_?_运算类型错误或不存在...~!- -");
  // The refusals of > or < code and of >= or <= code, for rows where such a comparison stands
  // after other argument code.
  const std::string relation = in_main("二元式机器码生成_>或<_运算类型错误或不存在...~!- -");
  const std::string relation_or_equal = in_main("二元式机器码生成_>=或<=_运算类型错误或不存在...~!- -");
  // One call that follows _A = 5; _B = 3.
  struct RegisterArgument {
    const char* statements;
    std::int64_t r;                        // when taken...
    const std::string* refusal = nullptr;  // ...or the message
  };
  // Every h2-family function returns a * 10 + b. h2(_A, ++_A) gives 66, since A is 6 before either
  // argument is passed. h2(++_A, --_A) gives 55: both are computed in place, leaving A at 5, then
  // both pass 5. h2(_A = _B, _B = _A) gives 33. k = _B; h2(v * 2, k) gives 4 * 10 + 3 = 43.
  const RegisterArgument register_arguments_in_a_call[] = {
      // the way out, and the program's own writes where they stand
      {"k = _B; r = h2(v * 2, k);", 43}, {"k = _A; r = h2(k, c + 1);", 52}, {"r = h2(_A, ++_A);", 66},
      {"r = h2(_B, _B = 7);", 77}, {"r = h2(_A = 7, _A = 8);", 88}, {"r = h2(++_A, --_A);", 55},
      {"r = h2(_A = _B, _B = _A);", 33}, {"r = h2(c + 1, _A = 7);", 27}, {"r = h2(_A > _B, _A = 7);", 17},
      {"r = h2(_A, _B);", 53}, {"r = h2(_A, 1);", 51}, {"r = h2(_A, sizeof(x));", 52},
      // computing that writes no A, and that does
      {"r = h2(c, _A);", 15}, {"r = h2(+c, _A);", 15}, {"r = h2((c), _A);", 15}, {"r = h2(*p, _A);", 15},
      {"r = h2(t[1], _A);", 25}, {"r = h2(k = 4, _A);", 45}, {"r = h2((c, v), _A);", 25}, {"r = h2(x - x, _A);", 5},
      {"r = h2(c << 8, _A);", 5}, {"r = h2(c + 1, _A);", 0, &into_char}, {"r = h2(-v, _A);", 0, &into_char},
      {"r = h2(k = c, _A);", 0, &into_char}, {"r = h2(p[1], _A);", 0, &into_char},
      // passing that writes A
      {"r = h2(_A, c);", 0, &into_char}, {"r = h2(_A, (c));", 0, &into_char}, {"r = h2(_A, k = 4);", 0, &into_char},
      {"r = h2(_A, _A > _B);", 0, &into_char}, {"r = hl(_A, c);", 0, &into_long}, {"r = hu(_A, c);", 0, &into_char},
      // computing that writes B, and that does not
      {"r = h2(f0(), _B);", 0, &into_char}, {"r = h2(x == 2, _B);", 0, &into_char}, {"r = h2(v * 2, _B);", 0, &into_char},
      {"r = h2(c / 2, _B);", 0, &into_char}, {"r = h2(c % 2, _B);", 0, &into_char}, {"r = h2(c & 1, _B);", 0, &into_char},
      {"r = h2(c | 1, _B);", 0, &into_char}, {"r = h2(c ^ 1, _B);", 0, &into_char}, {"r = h2(c << v, _B);", 0, &into_char},
      {"r = h2(x << 1, _B);", 0, &into_char}, {"r = h2(c + 2, _B);", 0, &into_char}, {"r = h2(c + c, _B);", 0, &into_char},
      {"r = h2(x - 2, _B);", 0, &into_char}, {"r = h2(t[c], _B);", 0, &into_char}, {"r = h2(x = c, _B);", 0, &into_char},
      {"r = h2(c ? x : 2, _B);", 0, &into_char}, {"r = h2(-v, _B);", -17}, {"r = h2(~v, _B);", -27}, {"r = h2(!v, _B);", 3},
      {"r = h2(++k, _B);", 13}, {"r = h2(k--, _B);", 3}, {"r = h2(c && x, _B);", 13}, {"r = h2(c || x, _B);", 13},
      {"r = h2(x + 1, _B);", 33}, {"r = h2(x + x, _B);", 43}, {"r = h2(c << 1, _B);", 23}, {"r = h2(c << 8, _B);", 3},
      {"r = h2(k = x, _B);", 23},
      // passing that writes B, and that does not
      {"r = hi(_B, c);", 0, &into_int}, {"r = hl(_B, x);", 0, &into_long}, {"r = hi(_B, _A > _B);", 0, &into_int},
      {"r = h2(_B, *p);", 0, &into_char}, {"r = h2(_B, p[1]);", 0, &into_char}, {"r = hu(_B, c);", 0, &into_char},
      {"r = hi(_B, x);", 32}, {"r = hu(_B, u);", 34},
      // an element through a pointer is computed as a sum; -u is an int; !, && and || are comparisons;
      // a register passes as an unsigned char
      {"r = h2(pt[1], _B);", 0, &into_char}, {"r = h2(p[1], _B);", 23}, {"r = h2(*(p + 1), _B);", 23},
      {"r = h2(p[0], _B);", 0, &into_char}, {"r = hl(_B, -u);", 0, &into_long}, {"r = hi(_B, -u);", 26},
      {"r = hi(_B, !v);", 0, &into_int}, {"r = hi(_B, c && v);", 0, &into_int}, {"r = h2(_B, !v);", 30},
      {"r = hi(_B, _A);", 35}, {"r = hl(_B, ++_A);", 36},
      {"r = h2(_B, _A > _B);", 31}, {"r = h2(_B, c + 1);", 32}, {"r = h2(_B, -v);", 28},
      // reads where the forms stand, and a comparison first
      {"r = h2(_A > _B, ++_A);", 0, &step_before}, {"r = h2(c + 1, --_A);", 0, &step_before},
      {"r = h2(v * 2, _A = _B);", 0, &into_a}, {"r = h2(c + 1, _B = _A);", 0, &into_b},
      {"r = h2(v * 2, _A > _B);", 0, &relation}, {"r = h2(_A > _B, _A == _B);", 0, &flag_compared},
      {"r = h2(_A > _B, _A >= _B);", 0, &relation_or_equal}, {"r = h2(_A > _B, v * 2);", 14},
      {"r = h2(_A > _B, _A);", 0, &into_char}, {"r = h2(c ? 1 : 2, _A = 7);", 0, &assignment_after_conditional},
  };
  // main is closed after the row's statements.
  for (const RegisterArgument& row : register_arguments_in_a_call) {
    const std::string program = with_h2 + row.statements + " }\r\n";
    // A refusal row expects the five success lines and then its message; any other row expects the
    // value of r.
    if (row.refusal) all.push_back({row.statements, program, {}, h2_compiled + *row.refusal});
    else all.push_back({row.statements, program, {{"r", row.r}}});
  }
  // The order of reads: each row is `r = form;` from the same start, its value kept in a global
  // of its own.
  struct OrderRow {
    // The expression assigned to the row's own r.
    const char* form;
    // The expected value of that r.
    std::int64_t r;
    std::int64_t x = 5;  // `x` afterwards, when the form does not leave it to a call
  };
  // Expressions whose reads race a call or a store. In x * 10 + f(3), f sets x to 3 before x is
  // read, so r is 33. In (x = 5) * 10 + f(3) the stored constant is used, giving 53. g(x, f(3))
  // reads x as 3, giving 3 * 100 + 3 = 303.
  const OrderRow order_rows[] = {
      {"x * 10 + f(3)", 33, 3},         {"f(3) + x * 10", 33, 3},        {"x + f(3) * 10", 33, 3},
      {"(x) * 10 + f(3)", 33, 3},       {"((x)) + f(3)", 6, 3},          {"(+x) * 10 + f(3)", 33, 3},
      {"(c, x) * 10 + f(3)", 33, 3},    {"t[i] * 10 + ft(3)", 33},       {"t[0] + ft(3)", 6},
      {"*p * 10 + fk(3)", 33},          {"(*p) * 10 + fk(3)", 33},       {"*p * 10 + setp()", 70},
      {"p[0] * 10 + setp()", 0},        {"p[0] * 10 + fk(3)", 33},       {"-x * 10 + f(3)", -27, 3},
      {"~x + f(3)", -1, 3},             {"x++ + f(3)", 6, 4},            {"(x = 5) * 10 + f(3)", 53, 3},
      {"(x = 5) + f(3) * 10", 35, 3},   {"(x += 1) * 10 + f(3)", 63, 3}, {"(++x) * 10 + f(3)", 63, 3},
      {"(*p = 9) * 10 + fk(3)", 93},    {"(+(x = 5)) * 10 + f(3)", 53, 3}, {"(x = c ? 7 : 2) * 10 + f(3)", 73, 3},
      {"(*(p = &k)) * 10 + setp()", 0}, {"g(*(p = &k), setp())", 0},      {"(x = 5) * 10 + (k - 1 && f(3))", 51, 3},
      {"x * (10 + f(3))", 39, 3},       {"c ? x + f(3) : 0", 6, 3},
      {"g(x, f(3))", 303, 3},           {"g(+x, f(3))", 303, 3},         {"g(*p, setp())", 700},
      {"g(p[0], setp())", 0},           {"g(x + 0, f(3))", 503, 3},      {"g(x = 5, f(3))", 503, 3},
      {"g(++x, f(3))", 603, 3},         {"g(+(x = 5), f(3))", 503, 3},   {"(x + 0) * 10 + f(3)", 53, 3},
      {"(x + 1) * 10 + f(3)", 63, 3},
      {"(x + f(3)) * 10", 60, 3},       {"(-x) * 10 + f(3)", -47, 3},    {"(x--) * 10 + f(3)", 53, 3},
      {"(x == 5) * 10 + f(3)", 13, 3},  {"(c ? x : 0) * 10 + f(3)", 53, 3}, {"t[i] + fi(1)", 11},
      {"x == 5 && f(3)", 1, 3},         {"x * 10 + (x = 7)", 77, 7},     {"(x = 7) + (x = 8)", 16, 8},
      // with no call between, a later store to the stored object changes what its bracket gives
      {"(x = 7) - (x = 8)", 0, 8},      {"(x += 1) + (x += 2)", 16, 8},  {"(x = 1) + (x = 2) + (x = 3)", 9, 3},
      {"(x = 7) + x++", 15, 8},         {"(x = 7) * 10 + (x = 8)", 88, 8}, {"g(x = 7, x = 8)", 808, 8},
      {"g(x = 7, x++)", 807, 8},
      // a stored constant is copied as itself before a later call, any other value read from its object
      {"(x = 7) + (x = 8) + f(3)", 18, 3}, {"g3(x = 7, x = 8, f(3))", 783, 3}, {"(x += 1) + (x += 2) + f(3)", 19, 3},
      {"g3(x += 1, x += 2, f(3))", 883, 3},
      // ++ before a wide element at a variable index keeps its value
      {"(++t[i]) * (t[i] = 7)", 77},    {"g(++t[i], t[i] = 7)", 1107},   {"(++t[0]) * (t[0] = 7)", 49},
      {"(t[i] += 1) * (t[i] = 7)", 49}, {"(*(p = &k)) * 10 + fk(3)", 33},
  };
  // A deque keeps each string at its address as more are added, so the c_str pointers stored in
  // order.values stay valid. A vector could move them when it grows.
  std::deque<std::string> order_names;  // the values refer to them
  // The globals shared by all rows. Each row adds its own r<n> and x<n> below.
  std::string globals = "long int r = 0; char c = 1; char i = 0; char k = 0; char k2 = 7; unsigned char *p = 0; int x = 5;\r\n"
                        "int y = 0;\r\n"
                        "int t[2] = {10, 11};\r\n";
  // Every row's statement, in row order, placed in main after p = &k.
  std::string statements;
  // The program is set after the loop, once all globals and statements are known.
  Example order = {"the order of reads", "", {}};
  for (const OrderRow& row : order_rows) {
    // size() / 2 taken before the emplace is the row's index: row 0 gives r0 and x0, and row 1
    // gives r1 and x1.
    const std::string& r = order_names.emplace_back("r" + std::to_string(order_names.size() / 2));
    const std::string& x = order_names.emplace_back("x" + r.substr(1));
    // Each row's r is a long int and its copy of x an int, matching r and x.
    globals += "long int " + r + " = 0; int " + x + " = 0;\r\n";
    // x, t[0], i, k and p are reset before every row, so no row depends on the one before. x<n> =
    // x then keeps x as the row left it.
    statements += "  x = 5; t[0] = 10; i = 0; k = 0; p = &k; " + r + " = " + row.form + "; " + x + " = x;\r\n";
    // Both names are passed as pointers into the deque's strings.
    order.values.push_back({r.c_str(), row.r});
    order.values.push_back({x.c_str(), row.x});
  }
  // the way out: a copy of the variable that the call changes
  order.program = globals +
                  "int f(int a) { x = a; return a; }\r\nint ft(int a) { t[0] = a; return a; }\r\n"
                  "char fk(char a) { k = a; return a; }\r\nchar fi(char a) { i = a; return a; }\r\n"
                  "char setp() { p = &k2; return 0; }\r\nint g(int a, int b) { return a * 100 + b; }\r\n"
                  "int g3(int a, int b, int c) { return a * 100 + b * 10 + c; }\r\nvoid main() { p = &k;\r\n" +
                  statements + "  x = 5; y = x; r = y * 10 + f(3); }\r\n";
  // y copies x before the call, so f's write to x does not reach r: 5 * 10 + 3 = 53.
  order.values.push_back({"r", 53});
  // All rows form one Example, compiled and run once, with two values checked per row.
  all.push_back(order);
  // c is 0, so f is never called and r is 5 * 10 + 0 = 50.
  all.push_back({"a stored value beside a call that runs on one path only",
                 "long int r = 0; char c = 0; int x = 5;\r\nint f(int a) { x = a; return a; }\r\n"
                 "void main() { r = (x = 5) * 10 + (c && f(3)); }\r\n",
                 {{"r", 50}}});
  // sizeof runs f(3) before x is read, so r is 3 * 10 + 2, the size of an int, giving 32, and x
  // ends at 3.
  all.push_back({"sizeof runs its operand in the order of reads",
                 "long int r = 0; int x = 5;\r\nint f(int a) { x = a; return a; }\r\nvoid main() { r = x * 10 + sizeof(f(3)); }\r\n",
                 {{"r", 32}, {"x", 3}}});
  // What the copy of a stored value costs, against the same statements with the store apart.
  // y, t and p are of the type given.
  const auto with_f = [](const std::string& type) {
    // The program head for a copy-cost row. y, t and p take the given type, p points at t[0], and
    // main is left open.
    return "long int r = 0; char c = 0; int x = 5; " + type + " y = 7; long int l = 0; long int m = 9;\r\n" + type +
           " t[3] = {1, 2, 3}; char i = 1; " + type + " *p = 0; char buf[4]; char *q = 0;\r\n"
           "int f(int a) { x = a; return a; }\r\nvoid main() { p = &t[0]; ";
  };
  // A store inside an expression, set against the same store written as a statement of its own.
  struct Copy {
    const char* form;
    const char* apart;
    std::int64_t words;
    // words and steps are the form's ROM words and executed steps minus those of apart. They are
    // negative when the inner store is cheaper.
    std::int64_t steps;
  };
  // (x = 5) * 10 + f(3) costs 10 words and 10 steps more than x = 5; r = x * 10 + f(3). (t[i] = 5)
  // inside costs 168 words and 122 steps less than its apart form.
  const Copy copies[] = {
      {"r = (x = 5) * 10 + f(3);", "x = 5; r = x * 10 + f(3);", 10, 10},
      {"r = (x = 3 + 4) * 10 + f(3);", "x = 3 + 4; r = x * 10 + f(3);", 10, 10},
      {"r = (x = 5) * 10 + (c && f(3));", "x = 5; r = x * 10 + (c && f(3));", 10, 10},
      {"r = *(q = &buf[1]) + f(3);", "q = &buf[1]; r = *q + f(3);", 15, 15},
      {"r = *(q = &buf[i]) + f(3);", "q = &buf[i]; r = *q + f(3);", 30, 30},
      {"r = (x = y) * 10 + f(3);", "x = y; r = x * 10 + f(3);", 20, 20},
      {"r = (l = m) * 10 + f(3);", "l = m; r = l * 10 + f(3);", 40, 40},
      {"r = (++x) * 10 + f(3);", "++x; r = x * 10 + f(3);", 20, 20},
      {"r = (x = c ? 5 : 6) * 10 + f(3);", "x = c ? 5 : 6; r = x * 10 + f(3);", 20, 20},
      {"r = (t[1] = y) * 10 + f(3);", "t[1] = y; r = t[1] * 10 + f(3);", 20, 20},
      {"r = (t[i] = 5) * 10 + f(3);", "t[i] = 5; r = t[i] * 10 + f(3);", -168, -122},
      {"r = (*p = 5) * 10 + f(3);", "*p = 5; r = *p * 10 + f(3);", -96, -76},
      {"r = (*p = y) * 10 + f(3);", "*p = y; r = *p * 10 + f(3);", 0, 0},
      // no copy: the call's result is copied, as it does not end its statement
      {"r = (x = f(4)) * 10 + y;", "x = f(4); r = x * 10 + y;", 20, 20},
  };
  // The int rows come first; the rows for other widths are added after them.
  std::vector<std::pair<std::string, Copy>> all_copies;
  for (const Copy& copy : copies) all_copies.push_back({"int", copy});
  // The rows whose y, t and p are of another width: the words and steps for char, then long int.
  const struct {
    const char* form;
    const char* apart;
    // Index 0 holds char's words and steps, index 1 those of long int.
    std::int64_t words[2], steps[2];
  } copies_by_width[] = {
      {"r = (t[i] = 5) * 10 + f(3);", "t[i] = 5; r = t[i] * 10 + f(3);", {-58, -277}, {-38, -191}},
      {"r = (*p = 5) * 10 + f(3);", "*p = 5; r = *p * 10 + f(3);", {-9, -202}, {-9, -142}},
      {"r = (*p = y) * 10 + f(3);", "*p = y; r = *p * 10 + f(3);", {10, 0}, {10, 0}},
  };
  // Each row gives two Copy entries, char first, then long int.
  for (const auto& row : copies_by_width)
    for (int k = 0; k < 2; ++k)
      all_copies.push_back({k == 0 ? "char" : "long int", {row.form, row.apart, row.words[k], row.steps[k]}});
  // Each entry runs its form with apart as the baseline. Both programs compile and run, and steps
  // and words are compared; values, log and files stay empty.
  for (const auto& [type, copy] : all_copies)
    all.push_back({"the copy in " + std::string(copy.form) + " of " + type, with_f(type) + copy.form + " }\r\n", {}, {}, {},
                   with_f(type) + copy.apart + " }\r\n", copy.steps, copy.words});
  // A copy of a stored value that is no constant goes through A.
  const std::string with_copy = "long int r = 0; char c = 1; char k = 0; int x = 0; int y = 0;\r\n"
                                "int f(int a) { x = a; return a; }\r\nchar g2(char v) { return v; }\r\nvoid main() { ";
  // The success lines of f and g2, in their order.
  const std::string copy_compiled = "正在编译f函数...OK\r\n正在编译g2函数...OK\r\n";
  // x = y is no constant, so its copy goes through A, and g2(_A) would no longer read 7. The row
  // expects into_char.
  all.push_back({"a stored value copied through A", with_copy + "_A = 7; r = (x = y) + g2(_A); }\r\n", {},
                 copy_compiled + into_char});
  all.push_back({"a stepped value copied through A", with_copy + "_A = 7; r = (x += 1) + g2(_A); }\r\n", {},
                 copy_compiled + into_char});
  // The same refusal for a step, a chain of stores and a ?: as the stored value.
  for (const char* form : {"(++x)", "(x = y = 5)", "(x = c ? 5 : 6)"})
    all.push_back({std::string(form) + " copied through A", with_copy + "_A = 7; r = " + form + " + g2(_A); }\r\n", {},
                   copy_compiled + into_char});
  // Here the test of _A that follows the copy is refused, with operand_query.
  all.push_back({"a stored value copied through A before a test",
                 with_copy + "_A = 7; r = (k = c) * 10 + (_A ? f(3) : 7); }\r\n", {}, copy_compiled + operand_query});
  // A stored constant is copied as itself and A keeps 7, so 5 + 7 = 12. 3 + 4 counts as the
  // constant 7, as 7 + 7 = 14 shows.
  for (const auto& [form, r] : {std::pair{"(x = 5)", 12}, std::pair{"(x = 3 + 4)", 14}})
    all.push_back({std::string(form) + " copied as the constant", with_copy + "_A = 7; r = " + form + " + g2(_A); }\r\n",
                   {{"r", r}}});
  // A constant address is copied as itself; one at a variable index, and a store through a
  // pointer, write A.
  const std::string with_buf = "long int r = 0; char buf[4] = {1, 2, 3, 4}; char *q = 0; char j = 1; char k = 0;\r\n"
                               "char g2(char v) { return v; }\r\nvoid main() { ";
  // An r of -1 marks a refused row. A constant address leaves A alone, so buf[1], which is 2, plus
  // 7 gives 9. An address at the variable index j, and stores through q, write A. (k = 7) + g2(1)
  // is 8.
  for (const auto& [statements, r] : {std::pair{"_A = 7; r = *(q = &buf[1]) + g2(_A);", 9},
                                      std::pair{"_A = 7; r = *(q = buf + 1) + g2(_A);", 9},
                                      std::pair{"_A = 7; r = *(q = &buf[j]) + g2(_A);", -1},
                                      std::pair{"q = buf; _A = 1; r = (*q = 7) + g2(_A);", -1},
                                      std::pair{"q = buf; _A = 1; r = (q[1] = 7) + g2(_A);", -1},
                                      std::pair{"q = buf; _A = 1; r = (k = 7) + g2(_A);", 8}}) {
    // main is closed after the row's statements.
    const std::string program = with_buf + statements + " }\r\n";
    // Refused rows expect g2's success line and then into_char.
    if (r < 0) all.push_back({statements, program, {}, "正在编译g2函数...OK\r\n" + into_char});
    else all.push_back({statements, program, {{"r", r}}});
  }
  // _A is 0, so the ?: takes 7, and the stored 5 is copied as the constant: 5 * 10 + 7 = 57.
  all.push_back({"a stored constant copied as the constant before a test",
                 with_copy + "_A = 0; r = (k = 5) * 10 + (_A ? f(3) : 7); }\r\n", {{"r", 57}}});
  // Each word is tried at a global's head, inside main and before a parameter's type. The first
  // two rows share the word itself as their point.
  for (const char* word : {"const", "static", "volatile", "enum", "typedef", "struct"}) {
    all.push_back({word, std::string(word) + " int x = 5;\r\nvoid main() { }\r\n", {}, "函数名称参数扫描_符号错误+ +\r\n"});
    all.push_back({word, "void main() { " + std::string(word) + " int x = 5; }\r\n", {}, not_extracted});
    all.push_back({std::string(word) + " before a parameter's type",
                   "int r = 0;\r\nint f(int a, " + std::string(word) + " int b) { return a; }\r\nvoid main() { r = f(3, 4); }\r\n", {},
                   "(?,?错误\r\n"});
  }
  // Placed after another function, the same refusal follows g's success line.
  all.push_back({"const before a pointer parameter's type, after a function",
                 "int r = 0;\r\nint g() { return 1; }\r\nint f(const char *s) { return s[0]; }\r\nvoid main() { r = f(\"ab\"); }\r\n",
                 {}, "正在编译g函数...OK\r\n(?,?错误\r\n"});
  // Without const, f("ab") returns s[0], 'a'.
  all.push_back({"the parameter without const", "int r = 0;\r\nint f(char *s) { return s[0]; }\r\nvoid main() { r = f(\"ab\"); }\r\n",
                 {{"r", 'a'}}});
  // `unsigned long int` and `signed long int` take a tab, a line end, a comment or a `*` after
  // them for a global, a local and the first function's result alike.
  for (const std::string type : {"unsigned long int", "signed long int"}) {
    // A tab, a line end and a block comment, the blanks that long int alone refuses in the rows
    // above.
    for (const std::string after : {"\t", "\r\n", "/* c */"}) {
      // g reads 5 and g + 70000 gives 70005.
      all.push_back({type + " and a blank for a global", type + after + "g = 5; long int r = 0;\r\nvoid main() { r = g + 70000; }\r\n",
                     {{"g", 5}, {"r", 70005}}});
      // A local declared with the blank holds 70000.
      all.push_back({type + " and a blank for a local",
                     "long int r = 0;\r\nvoid main() { " + type + after + "l; l = 70000; r = l; }\r\n", {{"r", 70000}}});
      // The first function's result declared with the blank comes back as 70000.
      all.push_back({type + " and a blank for the first function's result",
                     "long int r = 0;\r\n" + type + after + "f() { return 70000; }\r\nvoid main() { r = f(); }\r\n",
                     {{"r", 70000}}});
    }
    // The star joins the type directly, and p reads back 0x20000 as an unsigned address.
    all.push_back({type + " and a star for a global", type + "*p = 0x20000; int r = 0;\r\nvoid main() { r = 5; }\r\n",
                   {{"p", 0x20000}, {"r", 5}}});
    // q = x points at the two-element array, so q[1] gives 8.
    all.push_back({type + " and a star for a local",
                   "long int r = 0; " + type + " x[2] = {7, 8};\r\nvoid main() { " + type + "*q; q = x; r = q[1]; }\r\n",
                   {{"r", 8}}});
    // f returns the array g, so p[1] is 3.
    all.push_back({type + " and a star for the first function's result",
                   type + " g[2] = {70000, 3}; " + type + " *p = 0; long int r = 0;\r\n" + type +
                       "*f() { return g; }\r\nvoid main() { p = f(); r = p[1]; }\r\n",
                   {{"r", 3}}});
  }
  // `_RAM =` stores where the program set A2:A1:A0, here 0x020000 after a 9 there: a right side
  // whose code moves the address register is refused, the others leave their value.
  struct RamRightSide {
    const char* text;
    std::int64_t value;                       // 0x020000 afterwards; -1 when refused...
    const std::string* refusal = nullptr;  // ...with this message, when not `ram_refused`
  };
  // A holds 200 and B 100 when the store runs, so _A + _B stores 300 - 256 = 44 and ~_A stores 255
  // - 200 = 55. _RAM stores the 9 already there, and (c, 5) stores 5.
  const RamRightSide ram_right_sides[] = {
      {"c", -1},      {"*p", -1},        {"c + 1", -1}, {"_A > _B", -1}, {"c = 5", -1},
      {"(c = 1, 5)", -1}, {"i", -1},     {"g()", -1},     {"(c, 5)", 5},   {"\"ab\"", -1},
      {"42", 42},     {"_A", 200},       {"_B", 100},   {"_RAM", 9},     {"~_A", 55},
      {"_A + _B", 44}, {"_A_0 << 1", 144}, {"&c", 0x15},
      // a register beside a variable, and two registers beside &&, are refused as elsewhere
      {"_A + c", -1, &bad_sum}, {"_A & c", -1, &bad_bitwise}, {"_A && _B", -1, &operand_query},
  };
  for (const RamRightSide& side : ram_right_sides) {
    // Sets the address to 0x020000, stores 9 there, sets _A to 200, runs the row's store, then
    // reads the byte back into at.
    const std::string program =
        "char c = 42; int i = 7; unsigned char *p = 0; unsigned char at = 0;\r\nchar g() { return 3; }\r\n"
        "void main() { p = &at; _A = 200; _B = 100; _A2 = 2; _A1 = 0; _A0 = 0; _NOP; _RAM = 9; _A = 200;\r\n"
        "  _RAM = " + std::string(side.text) + "; " + read_back_020000;
    // Refused rows expect g's success line and their own message, or ram_refused when they name
    // none.
    if (side.value < 0) all.push_back({side.text, program, {}, "正在编译g函数...OK\r\n" + (side.refusal ? *side.refusal : ram_refused)});
    else all.push_back({side.text, program, {{"at", side.value}}});
  }
  // What code costs: the words `main` executes beyond a plain copy, with globals `a` and `b`
  // of one type into a third, `r`, of the type.
  const char* const types[] = {"char", "int", "long int", "unsigned char", "unsigned int", "unsigned long int"};
  // Adds a cost row. a, b and r are of the type, f returns its first parameter, and r = a; is the
  // baseline, so steps is what the statement executes beyond one plain copy. The point names the
  // type, the statement and both values.
  const auto cost = [&](const char* statement, int type, std::int64_t a, std::int64_t b, std::int64_t steps) {
    // The type's text, by its index into types.
    const std::string t = types[type];
    const std::string globals = t + " a = " + std::to_string(a) + "; " + t + " b = " + std::to_string(b) + "; " + t +
                                " r = 0;\r\n" + t + " f(" + t + " x, " + t + " y) { return x; }\r\n";
    all.push_back({t + ": " + statement + " at " + std::to_string(a) + " and " + std::to_string(b),
                   globals + "void main() { " + statement + " }\r\n", {}, {}, {},
                   globals + "void main() { r = a; }\r\n", steps});
  };
  // One statement's expected steps for each of the six types.
  struct Cost {
    const char* statement;
    std::int64_t steps[6];  // by type, in the order of `types`
  };
  // Costs at a = 77, b = 5. The unsigned types cost as much as the signed ones of their width,
  // except for /, % and the comparison, where they cost less: the unsigned char if takes 14 steps
  // against 22.
  const Cost costs[] = {
      {"r = a + b;", {5, 18, 44, 5, 18, 44}},
      {"r = a & b;", {5, 10, 20, 5, 10, 20}},
      {"r = a * b;", {255, 841, 2589, 255, 841, 2589}},
      {"r = a / b;", {429, 1598, 5672, 406, 1575, 5649}},
      {"r = a % b;", {351, 1312, 4682, 334, 1295, 4665}},
      {"r = a << b;", {43, 173, 243, 43, 173, 243}},
      {"if (a > b) r = a;", {22, 40, 76, 14, 32, 68}},
      {"r = f(a, b);", {67, 97, 157, 67, 97, 157}},
  };
  // Every statement at every type.
  for (const Cost& c : costs)
    for (int type = 0; type < 6; ++type) cost(c.statement, type, 77, 5, c.steps[type]);
  // A shift by a variable count n: a first cost and one per place, n counted modulo 256.
  const std::int64_t shift_first[] = {13, 23, 23}, shift_per_place[] = {6, 30, 44};
  // type % 3 maps each unsigned type onto the signed type of its width, whose shift costs it
  // shares. An int shifted by 257 costs 23 + 30 * 1 = 53, since 257 counts as 1. The char-wide
  // types take 127 as their largest count, as their b cannot hold 257.
  for (int type = 0; type < 6; ++type)
    for (const char* statement : {"r = a << b;", "r = a >> b;"})
      for (const std::int64_t n : {0, 1, 31, 100, type % 3 == 0 ? 127 : 257})
        cost(statement, type, 77, n, shift_first[type % 3] + shift_per_place[type % 3] * (n % 256));
  // How the other rows go with the values, by type.
  struct ValueCost {
    // A statement at one type and one pair of values, with its expected steps.
    const char* statement;
    int type;  // in the order of `types`
    std::int64_t a, b, steps;
  };
  // Costs that change with the operands. A negative steps means fewer steps than the baseline r =
  // a;. if (a > b) at 0 and 256 skips its store and runs 2 steps fewer.
  const ValueCost value_costs[] = {
      {"r = a & b;", 2, -1, -1, 20},         {"r = a & b;", 5, 0, 0, 20},           {"r = f(a, b);", 1, -1, 32767, 97},
      {"r = f(a, b);", 2, 0, 0, 157},        {"r = a + b;", 0, -1, 1, 5},           {"r = a + b;", 3, 255, 1, 5},
      {"r = a + b;", 1, 255, 1, 20},         {"r = a + b;", 4, 65535, 1, 20},       {"r = a + b;", 2, 65535, 1, 64},
      {"r = a + b;", 2, -1, 1, 66},          {"r = a * b;", 0, 77, 0, 233},         {"r = a * b;", 0, 77, -1, 321},
      {"r = a * b;", 3, 77, 255, 321},       {"r = a * b;", 1, 77, 0, 781},         {"r = a * b;", 1, 5, 77, 901},
      {"r = a * b;", 1, -1, -1, 1293},       {"r = a * b;", 4, 65535, 65535, 1293}, {"r = a * b;", 2, 77, 0, 2453},
      {"r = a * b;", 2, 5, 77, 2725},        {"r = a * b;", 2, -1, -1, 5333},       {"r = a * b;", 1, -5, -32768, 813},
      {"r = a * b;", 2, -5, -32768, 3983},   {"r = a * b;", 1, 128, 32767, 1235},   {"r = a * b;", 2, 128, 32767, 3473},
      {"if (a > b) r = a;", 4, 0, 256, -2},  {"if (a > b) r = a;", 4, 1, 0, 32},
  };
  // Each row goes through the same cost builder as the tables above.
  for (const ValueCost& c : value_costs) cost(c.statement, c.type, c.a, c.b, c.steps);
  // Initial values cost 5 words and 5 steps a byte each time they are set: here a global
  // list of 1000 ints, a local list of 4 chars in a function called twice, a short list.
  std::string thousand = "int t[1000] = {0";
  // k * 37 % 1000 runs through each value from 0 to 999 exactly once, since 37 and 1000 share no
  // factor. Against the same array with no list, 1000 ints of 2 bytes at 5 words and 5 steps a
  // byte give 10000 of each.
  for (int k = 1; k < 1000; ++k) thousand += ", " + std::to_string(k * 37 % 1000);
  all.push_back({"a global list of 1000 ints", thousand + "};\r\nvoid main() { }\r\n", {}, {}, {},
                 "int t[1000];\r\nvoid main() { }\r\n", 10000, 10000});
  // A program with its %s filled in.
  const auto filled = [](std::string program, const char* text) { return program.replace(program.find("%s"), 2, text); };
  // f holds s[4], with or without the list, and main calls it twice.
  const auto local = [&](const char* list) {
    return filled("char r = 0;\r\nvoid f() { char s[4]%s; r = s[0]; }\r\nvoid main() { f(); f(); }\r\n", list);
  };
  // 4 bytes at 5 words make 20 words, and the list is set on each of the two calls, so 40 steps.
  all.push_back({"a local list of 4 chars", local(" = {1, 2, 3, 4}"), {}, {}, {}, local(""), 40, 20});
  // Only the two listed ints are set: 2 ints of 2 bytes at 5 a byte give 20.
  all.push_back({"a list shorter than its array", "int t[10] = {1, 2};\r\nvoid main() { }\r\n", {}, {}, {},
                 "int t[10];\r\nvoid main() { }\r\n", 20, 20});
  // A string literal: its bytes and its 0 are stored each time its statement runs, in RAM of
  // their own that the log counts.
  const auto with_literal = [&](const char* literal) {
    // The literal is assigned on each of 100 passes of the loop.
    return filled("char *p;\r\nvoid main() { char i; for (i = 0; i < 100; i++) p = \"%s\"; }\r\n", literal);
  };
  // Forty characters; with the 0 after them the literal takes 41 bytes.
  const char* const forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  // The success log with ROM words, RAM bytes and their total with the 65536 reserved bytes: 30 +
  // 65536 = 65566.
  const auto literal_log = [](const char* rom, const char* ram, const char* total) {
    return std::string("正在编译main函数...OK\r\n正在修改主函数入口跳转指令指向地址13\r\nROM使用") + rom + "字\r\nRAM使用" + ram +
           "字节 系统保留65536字节 总占" + total + "字节\r\n编译结束\r\n";
  };
  all.push_back({"RAM of a one-byte literal", with_literal("0"), {}, literal_log("71", "30", "65566")});
  // 41 bytes against 2 for "0" is 39 more, so RAM grows from 30 to 69.
  all.push_back({"RAM of a literal of 40 characters", with_literal(forty), {}, literal_log("266", "69", "65605")});
  // 39 more bytes at 5 words give 195 words, and at 5 steps a byte over 100 passes give 19500
  // steps.
  all.push_back({"a literal of 40 characters against one of one", with_literal(forty), {}, {}, {}, with_literal("0"), 19500,
                 195});
  // t[1] is 7, so p takes "seven" on the second pass, and p[1] is 'e' after the loop runs on.
  all.push_back({"a literal keeps its bytes when main's earlier code runs again",
                 "int t[4] = {5, 7, 9, 11}; char *p = 0; char r = 0;\r\nvoid main() { char i;\r\n"
                 "  p = \"none\"; for (i = 0; i < 4; i++) { if (t[i] == 7) p = \"seven\"; } r = p[1]; }\r\n",
                 {{"r", 'e'}}});
  // `/` and `%` by their values, at the signed widths.
  struct Quotient {
    // The dividend for each signed type and one divisor, with the expected steps of / and of % for
    // each type.
    std::int64_t a[3], b;  // a by type, in the order of `types`
    std::int64_t divide[3], remainder[3];
  };
  // A larger dividend costs more, and -77 costs a little more than 77 at each width.
  const Quotient quotients[] = {
      {{0, 0, 0}, 5, {421, 1486, 5440}, {367, 1224, 4474}},
      {{77, 77, 77}, 5, {429, 1598, 5672}, {351, 1312, 4682}},
      {{-77, -77, -77}, 5, {433, 1640, 5738}, {355, 1354, 4748}},
      {{127, 32767, 2147483647}, 1, {435, 1906, 7238}, {339, 1554, 6086}},
  };
  // Only the three signed types are run, with baseline r = a; as in every cost row.
  for (const Quotient& q : quotients)
    for (int type = 0; type < 3; ++type) {
      cost("r = a / b;", type, q.a[type], q.b, q.divide[type]);
      cost("r = a % b;", type, q.a[type], q.b, q.remainder[type]);
    }
  // Bytes that are no blank stop the compile wherever they stand outside a comment.
  struct NonBlank {
    // A named byte, and the text of a header that ends in it.
    const char* what;
    const char* byte;
    const char* header;  // a header that ends in it
  };
  // A form feed, a vertical tab and 0x1A.
  const NonBlank non_blanks[] = {{"a form feed", "\f", "#define N 3\r\n\f"},
                                 {"a vertical tab", "\v", "#define N 3\r\n\v"},
                                 {"0x1A", "\x1A", "#define N 3\r\n\x1A"}};
  // Each byte is tried among the globals, before a function, inside one, at the end of main.c and
  // at the end of a header.
  for (const NonBlank& non_blank : non_blanks) {
    // Held as strings, so they can be joined with the program text.
    const std::string b = non_blank.byte, w = non_blank.what;
    all.push_back({w + " among the globals", "int r = 0;" + b + "\r\nint s = 0;\r\nvoid main() { }\r\n", {}, not_a_type});
    all.push_back({w + " before a function", "int r = 0;\r\n" + b + "void main() { r = 1; }\r\n", {}, not_a_type});
    all.push_back({w + " in a function", "int r = 0;\r\nvoid main() {" + b + " r = 1; }\r\n", {},
                   unrecognised});
    // At the end of main.c the compile of main succeeds, and the stop comes after it.
    all.push_back({w + " at the end of main.c", "int r = 0;\r\nvoid main() { r = 1; }\r\n" + b, {},
                   "正在编译main函数...OK\r\n_函数扫描错误\r\n"});
    // The header defines N and then ends in the byte.
    all.push_back({w + " at the end of a header", "#include <h.h>\r\nint r = 0;\r\nvoid main() { r = N; }\r\n", {},
                   not_a_type, {{"h.h", non_blank.header}}});
  }
  // Checks each row in turn. SCOPED_TRACE puts the row's point on every failure raised inside its
  // loop pass.
  for (const Example& e : all) {
    SCOPED_TRACE(e.point);
    std::int64_t baseline_steps = 0, baseline_words = 0;
    // The baseline is compiled and run first, and its steps and ROM words are kept, because the
    // row's own compile and run follow and are read from the same places.
    if (!e.baseline.empty()) {
      compile(e.baseline);
      run();
      baseline_steps = sim.steps();
      baseline_words = g_rom_word_count;
    }
    // Header files are written beside main.c, creating any folder their name holds.
    for (const auto& [name, text] : e.files) {
      const std::filesystem::path folder = std::filesystem::path(name).parent_path();
      if (!folder.empty()) std::filesystem::create_directories(folder);
      put_file(name, text);
    }
    // compile returns the log that the row's log is compared with.
    const std::string log = compile(e.program);
    // The first part of each header's path is removed right after the compile, the whole folder
    // for sub/h.h. So no later row finds the header, which rows that include a missing config.h
    // depend on.
    for (const auto& file : e.files) std::filesystem::remove_all(*std::filesystem::path(file.first).begin());
    // The log is compared only when the row gives one.
    if (!e.log.empty()) {
      EXPECT_EQ(log, e.log);
    }
    // A row with neither values nor a baseline is checked by its log alone and is not run.
    if (e.values.empty() && e.baseline.empty()) continue;
    // A row that should run but did not compile fails with its log shown.
    if (!compiled()) {
      ADD_FAILURE() << log;
      continue;
    }
    run();
    for (const auto& [name, value] : e.values) EXPECT_EQ(global(name), value) << name;
    if (!e.baseline.empty()) {
      // The row's steps beyond the baseline's.
      EXPECT_EQ(sim.steps() - baseline_steps, e.steps);
    }
    // ROM words are compared only when the row sets them.
    if (e.words) {
      EXPECT_EQ(g_rom_word_count - baseline_words, *e.words);
    }
  }
}

// The register example of "What the dialect takes", as the README prints it.
TEST_F(ReadmeExamples, TheRegisterExampleLeaves42AndACarry) {
  // Stores 42 at 0x020000 through the address register, then sets carry if 200 + 100 overflows 8
  // bits.
  compile_and_run(
      "unsigned char carry = 0;\r\n\r\nvoid main()\r\n{\r\n"
      "  _A2 = 0x02; _A1 = 0x00; _A0 = 0x00;  /* the address 0x020000 */\r\n"
      "  _NOP;                                /* one word before RAM is used there */\r\n"
      "  _RAM = 42;\r\n  _A = 200;\r\n  _B = 100;\r\n"
      "  if (_ADD_A_B == 1) carry = 1;        /* 200 + 100 does not fit in 8 bits */\r\n}\r\n");
  // ram reads one byte at 0x020000, where _RAM = 42 stored.
  EXPECT_EQ(ram(0x020000, 1), 42u);
  // 300 does not fit in 8 bits, so the flag is 1 and carry is set.
  EXPECT_EQ(global("carry"), 1);
}

}  // namespace
}  // namespace tarvik::test
