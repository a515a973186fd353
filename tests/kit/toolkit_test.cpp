#include "kit/toolkit.h"

#include <gtest/gtest.h>

namespace brixel::kit {
namespace {

// The kit has no state of its own: what it reaches is the toolkit that lives now, and only one
// lives at a time.
TEST(Toolkit, TheKitReachesTheLiveToolkitAndNoneOtherwise) {
  EXPECT_DEATH(kit(), "no Toolkit lives");
  EXPECT_DEATH(forms(), "no Toolkit lives");
  {
    Toolkit toolkit;
    EXPECT_EQ(&kit(), &toolkit.state);
    EXPECT_EQ(&forms(), &toolkit.forms);
    kit().mouseColumnThreshold = 3;
    EXPECT_DEATH(Toolkit second, "a second Toolkit");
  }
  EXPECT_DEATH(kit(), "no Toolkit lives");
  Toolkit next;
  EXPECT_EQ(kit().mouseColumnThreshold, 1);  // nothing is carried over from the last one
}

}  // namespace
}  // namespace brixel::kit
