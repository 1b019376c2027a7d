#pragma once
// One requested file of the download pipeline, created and kept by its caller;
// the job manager keys its jobs by the unit object itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace GameFrameWork::Download {

struct DownloadUnit;
using DownloadUnitPtr = std::shared_ptr<DownloadUnit>;
using DownloadErrorCallBack = std::function<void(const DownloadUnitPtr&, const std::string&)>;
using DownloadProgressCallBack =
    std::function<void(const DownloadUnitPtr&, std::int64_t cur, std::int64_t all)>;
using DownloadCompleteCallBack = std::function<void(const DownloadUnitPtr&)>;

struct DownloadUnit {
    std::int32_t downloadID = 0;  // the caller's identifier
    std::string name;             // callbacks dispatch on it
    std::int32_t version = 0;     // the caller's version of the file
    std::string downUrl;
    std::string savePath;             // final path; the transfer writes savePath + ".temp"
    std::int64_t size = 0;            // total length, written by the worker from the answer
    std::string md5;                  // expected digest, 32 lower-case hex digits; empty: no check
    bool isS3md5 = false;             // take md5 from the answer's "x-amz-meta-vnmd5" header
    std::atomic<bool> isStop{false};  // stop request, from any thread
    bool isUnzip = false;
    // Extraction folder, emptied when the new content is in. The archive is
    // unpacked before it takes savePath: one that does not unpack never does.
    std::string unzipPath;
    bool isDeleAfterUnzip = false;
    bool clearTempFile = true;  // false resumes a leftover temporary file
    bool autoDownloadAfterError = false;
    std::int32_t downLoadType = 0;  // 1 synchronous, 2 stepwise, 3 worker thread
    DownloadErrorCallBack errorFunc;
    DownloadProgressCallBack progressFunc;
    DownloadCompleteCallBack completeFunc;
    std::int32_t timeOut = 60;            // seconds
    std::int32_t readWriteTimeOut = 300;  // seconds

    // A body longer than this is refused, however the answer declared it; 0
    // takes DefaultMaxSize. A bad host must not fill the memory or the disk.
    // Within it the answer's own length bounds the body, and an answer that
    // gives no length is refused before its body is read.
    static constexpr std::int64_t DefaultMaxSize = std::int64_t{256} << 20;
    // The bound of a manifest or a table: text of a few kilobytes each.
    static constexpr std::int64_t ManifestMaxSize = std::int64_t{4} << 20;
    std::int64_t maxSize = 0;
    // Refuse a file that has no expected digest (no md5 and no digest header):
    // for files that are kept and read at every start.
    bool requireMd5 = false;
    // Checks the finished file before it replaces savePath; answers the reason
    // it is refused, or empty when it is good. Runs on the worker's thread.
    std::function<std::string(const std::string& path)> verify;
};

}  // namespace GameFrameWork::Download
