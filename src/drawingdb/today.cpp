/*
 * Turns the date part of the PC clock, read afresh on each call, into a day number.
 */
#include "drawingdb/today.h"

#include "platform/machine.h"

namespace brixel::drawingdb {

DayNumber GetToday() {
  const platform::DateTime now = platform::pc().clock.now();
  return DayNumberOf(now.day, now.month, now.year);
}

}  // namespace brixel::drawingdb
