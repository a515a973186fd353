// 8.3 names and DOS wildcards: the directory-entry form of eleven characters that DOS
// compares, blank-padded name and extension.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {
namespace dosimpl {

namespace {
// Punctuation DOS accepts in names besides letters and digits. Bytes of 128 and more are
// left out: host names are UTF-8, whose bytes would show as unrelated code page 437 glyphs.
constexpr std::string_view kNamePunctuation = "!#$%&'()-@^_`{}~";
constexpr std::size_t kBaseLen = 8;
constexpr std::size_t kExtLen = 3;

// Splits at the only dot; false for two dots.
bool SplitName(std::string_view in, std::string_view& base, std::string_view& ext, bool& dot) {
  std::size_t p = in.find('.');
  dot = p != std::string_view::npos;
  base = in.substr(0, p);
  ext = dot ? in.substr(p + 1) : std::string_view{};
  return ext.find('.') == std::string_view::npos;
}

bool PartChars(std::string_view part, bool wild) {
  return std::all_of(part.begin(), part.end(), [wild](char c) {
    return IsDosNameChar(c) || (wild && (c == '?' || c == '*'));
  });
}

// A name or extension into its field: "*" fills the rest with "?", longer text is cut.
void FillField(std::string_view part, char* field, std::size_t width) {
  std::size_t i = 0;
  for (char c : part) {
    if (i == width) break;
    if (c == '*') {
      while (i < width) field[i++] = '?';
      break;
    }
    field[i++] = UpperAscii(c);
  }
  while (i < width) field[i++] = ' ';
}
}  // namespace

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

bool IsDosNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kNamePunctuation.find(c) != std::string_view::npos;
}

bool NormalizeName(std::string_view in, bool wild, std::string& out) {
  std::string_view base;
  std::string_view ext;
  bool dot = false;
  if (!SplitName(in, base, ext, dot) || base.empty()) return false;
  if (!PartChars(base, wild) || !PartChars(ext, wild)) return false;
  out = UpperAscii(base.substr(0, std::min(base.size(), kBaseLen)));
  if (!ext.empty()) out += "." + UpperAscii(ext.substr(0, std::min(ext.size(), kExtLen)));
  return true;
}

bool ToEntryForm(std::string_view name, bool wild, std::array<char, 11>& out) {
  out.fill(' ');
  if (name == "." || name == "..") {
    std::copy(name.begin(), name.end(), out.begin());
    return true;
  }
  std::string_view base;
  std::string_view ext;
  bool dot = false;
  if (name.empty() || !SplitName(name, base, ext, dot)) return false;
  if (!PartChars(base, wild) || !PartChars(ext, wild)) return false;
  FillField(base, out.data(), kBaseLen);
  FillField(ext, out.data() + kBaseLen, kExtLen);
  return true;
}

std::string JoinDosPath(char drive, const std::vector<std::string>& parts) {
  std::string s{drive, ':'};
  if (parts.empty()) return s + "\\";
  for (const std::string& p : parts) s += "\\" + p;
  return s;
}

}  // namespace dosimpl

bool IsValidDosName(std::string_view name) {
  std::string_view base;
  std::string_view ext;
  bool dot = false;
  if (!dosimpl::SplitName(name, base, ext, dot)) return false;
  if (base.empty() || base.size() > dosimpl::kBaseLen) return false;
  if (dot && (ext.empty() || ext.size() > dosimpl::kExtLen)) return false;
  return dosimpl::PartChars(base, false) && dosimpl::PartChars(ext, false);
}

bool DosMaskMatches(std::string_view mask, std::string_view name) {
  std::array<char, 11> m{};
  std::array<char, 11> n{};
  if (mask.empty() || !dosimpl::ToEntryForm(mask, true, m)) return false;
  if (!dosimpl::ToEntryForm(name, false, n)) return false;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] != '?' && m[i] != n[i]) return false;
  }
  return true;
}

}  // namespace brixel::platform
