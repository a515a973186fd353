#pragma once
// Stands in for the drawing database's SELECT menu in the browser's tests: one topic that
// records "5", and the value list it opens with one value (code 651). Plugged into the
// menu hooks for as long as it lives.
#include <string_view>

#include "browser/menus.h"
#include "kit/menu.h"

namespace brixel::browser::cmdtest {

class FakeSelectMenu {
 public:
  static constexpr int kValueList = 181;

  FakeSelectMenu(MenuState& m, std::string_view selectTitle, std::string_view value) : menus_(m) {
    kit::InitMenu(select_, selectTitle, 0, 0);
    kit::AddTopic(select_, "Num. Project", true, 0, 35);  // records "5"
    kit::InitMenu(list_, "Num. Project", 0, 0);
    kit::AddTopic(list_, value, true, 0, 651);
    menus_.Hooks.menu = [this](int selector) {
      return selector == menusel::SelectMenu ? &select_ : selector == kValueList ? &list_ : nullptr;
    };
    menus_.Hooks.valueListOf = [](char command) { return command == '5' ? kValueList : 0; };
  }
  ~FakeSelectMenu() {
    menus_.Hooks.menu = nullptr;
    menus_.Hooks.valueListOf = nullptr;
    kit::DisposeMenu(select_);
    kit::DisposeMenu(list_);
  }
  FakeSelectMenu(const FakeSelectMenu&) = delete;
  FakeSelectMenu& operator=(const FakeSelectMenu&) = delete;

 private:
  MenuState& menus_;
  kit::MenuRecord select_, list_;
};

}  // namespace brixel::browser::cmdtest
