#pragma once
// JPEG pictures decoded on worker threads before the objects that hold them are read:
// while one of these lives, CImageOper::LoadFromData takes a picture decoded ahead
// instead of decoding the same bytes again. UI thread only; one at a time is in force.

#include <future>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/gdi/PixelBuffer.h"

class CPicturesDecodedAhead {
public:
    // Starts decoding every JPEG among pictures; others are left to their owners.
    explicit CPicturesDecodedAhead(std::vector<std::vector<BYTE>> pictures);
    ~CPicturesDecodedAhead();  // waits for the workers
    CPicturesDecodedAhead(const CPicturesDecodedAhead&) = delete;
    CPicturesDecodedAhead& operator=(const CPicturesDecodedAhead&) = delete;

    // The picture decoded from exactly these bytes, once; nothing when none was.
    static std::optional<CPixelBuffer> Take(std::span<const BYTE> bytes);

private:
    struct Job {
        std::vector<BYTE> bytes;
        std::promise<std::optional<CPixelBuffer>> promise;
        std::future<std::optional<CPixelBuffer>> decoded;
        bool taken = false;
    };

    std::vector<Job> m_jobs;
    std::vector<std::thread> m_workers;
    CPicturesDecodedAhead* m_previous;
};
