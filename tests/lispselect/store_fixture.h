#pragma once
// A fresh platform whose drive C: is a scratch folder, a fresh kit, a file selector's state
// and description store, and helpers that build description files byte by byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "kit/kit_state.h"
#include "lispselect/description_file.h"
#include "lispselect/file_programs.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "support/description_records.h"
#include "support/scratch_drive.h"

namespace brixel::lispselect::testing {

// Description files by hand (support/description_records.h).
using brixel::testing::DescBytes;
using brixel::testing::DescHeader;
using brixel::testing::DescNamed;
using brixel::testing::DescSlot;

inline constexpr std::uint8_t kReadOnlyHidden = 0x03;

class StoreTest : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override {
    makeScratchDrive("lisp");
    state.TagCapacity = browser::kFileTagSlots;
    state.CurrentDirectory = "C:";
  }

  // A description file as another run left it: read-only and hidden.
  void descriptionFile(const std::vector<DescSlot>& slots,
                       const std::string& rel = "LISPFILE.DAT") {
    writeHost(rel, DescBytes(slots));
    platform::pc().dos.setAttributes("C:\\" + rel, kReadOnlyHidden);
  }

  void load(std::string_view mask = "*.LSP", std::string_view directory = "C:") {
    LoadDescriptionFile(store, directory, mask, state.ListedCount);
  }
  bool save(std::string_view directory = "C:") { return SaveDescriptionFile(store, directory); }

  browser::SelectorState state;
  DescriptionStore store{kPrendak};
};

}  // namespace brixel::lispselect::testing
