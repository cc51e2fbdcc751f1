#pragma once
// A fingerprint reader as the main frame drives it: the engine started once after the
// frame is created, a notice when an image is ready, the last image written to a file.
// The frame holds one device; without a reader back end it holds the null device.

#include <functional>

#include "platform/core/CString.h"

class IFingerprintDevice {
public:
    virtual ~IFingerprintDevice() = default;

    // False when no reader is attached: no image ever arrives.
    virtual bool IsPresent() const = 0;
    // Starts capturing; imageReady is called on the UI thread each time an image is ready.
    virtual void StartEngine(std::function<void()> imageReady) = 0;
    // Writes the last image to path; false when there is none or it cannot be written.
    virtual bool SaveImageFile(const CString& path) = 0;
};

// The device of a machine without a fingerprint reader.
class CNullFingerprintDevice final : public IFingerprintDevice {
public:
    bool IsPresent() const override;
    void StartEngine(std::function<void()> imageReady) override;
    bool SaveImageFile(const CString& path) override;
};
