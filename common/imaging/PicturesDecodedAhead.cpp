/*
 * Decodes JPEG pictures on worker threads before their owners ask for them. The constructor queues
 * the jobs and starts the workers, which deliver each result through a promise; Take finds a job
 * by comparing the bytes and waits until it is done. Objects nest, and the newest one answers
 * Take. Workers look up the pixel budget while decoding, so a budget in force must outlive this
 * object.
 */
#include "common/imaging/PicturesDecodedAhead.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <system_error>

#include "common/imaging/PictureBudget.h"
#include "platform/gdi/ImageCodec.h"

namespace {

CPicturesDecodedAhead* g_current = nullptr;

}  // namespace

CPicturesDecodedAhead::CPicturesDecodedAhead(std::vector<std::vector<BYTE>> pictures)
    : m_previous(g_current) {
    for (std::vector<BYTE>& bytes : pictures)
        if (IsJpegData(bytes)) {
            Job& job = m_jobs.emplace_back();
            job.bytes = std::move(bytes);
            job.decoded = job.promise.get_future();
        }
    g_current = this;
    if (m_jobs.empty())
        return;
    const std::size_t workers =
        std::min<std::size_t>(m_jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    try {
        for (std::size_t w = 0; w < workers; ++w)
            m_workers.emplace_back([this, next] {
                // The atomic increment hands each index to one worker only. The job list is
                // complete before any thread starts and is read without a lock.
                for (std::size_t i = (*next)++; i < m_jobs.size(); i = (*next)++) {
                    try {
                        m_jobs[i].promise.set_value(CPictureBudget::Decode(m_jobs[i].bytes));
                    } catch (...) {
                        m_jobs[i].promise.set_exception(std::current_exception());
                    }
                }
            });
    } catch (const std::system_error&) {
        // Every job is done by the workers that did start; without any, the owners decode.
        if (m_workers.empty())
            m_jobs.clear();
    }
}

CPicturesDecodedAhead::~CPicturesDecodedAhead() {
    // The workers use this object's jobs, so they must end first; they also finish jobs nobody
    // took.
    for (std::thread& worker : m_workers)
        worker.join();
    g_current = m_previous;
}

std::optional<CPixelBuffer> CPicturesDecodedAhead::Take(std::span<const BYTE> bytes) {
    if (!g_current)
        return std::nullopt;
    for (Job& job : g_current->m_jobs)
        if (!job.taken && job.bytes.size() == bytes.size() &&
            std::memcmp(job.bytes.data(), bytes.data(), bytes.size()) == 0) {
            // A future gives its value once. Identical pictures have a job each, so a second
            // request matches the next one.
            job.taken = true;
            try {
                return job.decoded.get();
            } catch (...) {
                return std::nullopt;  // the owner decodes again and reports what fails
            }
        }
    return std::nullopt;
}
