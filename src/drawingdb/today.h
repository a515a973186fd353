#pragma once
// Today's date as a day number, from the PC's clock (BRIXEL_NOW under automation).
#include "common/day_number.h"

namespace brixel::drawingdb {

DayNumber GetToday();

}  // namespace brixel::drawingdb
