// The computations of the drawing setup, apart from its menus and forms.
#include <charconv>

#include "newdrawing/drawing_setup.h"
#include "newdrawing/number_text.h"

namespace brixel::newdrawing {

double ReadScaleNumber(std::string_view text) {
  std::string s(text);
  // "5." becomes "5", ".5" becomes "0.5" and "-.5" becomes "-0.5"; a lone "." ends up empty and
  // gives 0.
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s.starts_with('.')) s.insert(0, "0");
  if (s.starts_with("-.")) s.insert(1, "0");
  if (s.empty()) return 0;
  double value = 0;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, value);
  // The whole text must be a number: "12x" gives 0, which makes RunUserScaleForm ask again.
  if (r.ec != std::errc() || r.ptr != end) return 0;
  return value;
}

double UserScaleFactor(std::string_view units, double a, double b) {
  if (units == "2") return a / b;
  // 1 and 4 give 12 / 0.25 = 48, as in the 1/4-inch table entry; both numbers must differ from 0.
  return 12 / (a / b);
}

std::string UserScaleText(std::string_view units, std::string_view a, std::string_view b) {
  const std::string ta(a);
  const std::string tb(b);
  if (units == "2") return ta + " = " + tb;
  if (units == "3") return ta + "\" = " + tb + "'";
  if (units == "4") return ta + "/" + tb + "\" = 1" + "'" + " - 0\"";
  return {};
}

std::string SheetLimits(double width, double height, double factor) {
  // 8.5 by 11 at factor 48 gives 408.00000000,528.00000000.
  return NumberText(width * factor) + "," + NumberText(height * factor);
}

}  // namespace brixel::newdrawing
