#pragma once
// A fresh platform whose drive C: is a scratch folder, a fresh kit and selector state, and
// helpers that build and read DRAWINGS.DAT byte by byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"
#include "kit/form.h"
#include "kit/kit_state.h"
#include "platform/machine.h"
#include "support/drawing_records.h"
#include "support/scratch_drive.h"

namespace brixel::drawingdb::testing {

// DRAWINGS.DAT by hand (support/drawing_records.h).
using brixel::testing::DatBytes;
using brixel::testing::DatHeader;
using brixel::testing::DatSlot;
using brixel::testing::DrawingNamed;

class DatabaseTest : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override {
    makeScratchDrive("db");
    platform::DateTime today;
    today.year = 2000;
    today.month = 2;
    today.day = 29;
    platform::pc().clock.fix(today);
  }

  void load(std::string_view directory = "C:", std::string_view mask = "*.DWG") {
    LoadDrawingDatabase(state, db, directory, mask);
  }

  // Runs call until the queued keys run out, to look at the screen while it waits.
  template <class F>
  void untilKeysRunOut(F call) {
    try {
      call();
      ADD_FAILURE() << "ended before the keys ran out";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 125);
    }
  }
  browser::SelectorState state;
  DrawingDatabase db;
};

}  // namespace brixel::drawingdb::testing
