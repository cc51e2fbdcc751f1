/*
 * Reports no reader, drops the image callback without calling it and saves no image.
 */
#include "platform/devices/FingerprintDevice.h"

bool CNullFingerprintDevice::IsPresent() const {
    return false;
}

void CNullFingerprintDevice::StartEngine(std::function<void()>) {}

bool CNullFingerprintDevice::SaveImageFile(const CString&) {
    return false;
}
