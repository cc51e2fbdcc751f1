#include <gtest/gtest.h>

#include "platform/devices/FingerprintDevice.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(NullFingerprintDevice, ReportsNoDeviceAndDeliversNothing) {
    CTempFolder folder;
    CNullFingerprintDevice device;
    EXPECT_FALSE(device.IsPresent());
    device.StartEngine([] { ADD_FAILURE() << "an image from no device"; });
    EXPECT_FALSE(device.SaveImageFile(folder.PathString() + "/temp.jpg"));
    EXPECT_TRUE(FolderEntries(folder.Path()).empty()) << "a file written without a device";
}

}  // namespace
