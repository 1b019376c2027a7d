/*
 * Downloads one unit into a temporary file, continuing an earlier part where it can, and turns it
 * into the finished file or unpacked folder only after its checks. There are two modes: Run
 * performs its requests directly and learns the length from the headers of its first GET, while
 * DownloadRoutine is a coroutine that sends a HEAD first and waits on the frame loop's web client.
 * Both write through BodySink, which enforces the length limit and judges range answers, and both
 * finish in DownloadRoutineEnd. Failures are recorded through Fail as a text and the Error state.
 */
#include "remote/DownloadFileMac.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/WebRequests.h"
#include "framework/ZipWrapper.h"

namespace fs = std::filesystem;

namespace GameFrameWork::Download {

namespace {

// An unreadable file counts as length 0, so callers treat it like an empty part.
std::int64_t FileLength(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

// -1 when absent or not a number.
std::int64_t ContentLength(const std::map<std::string, std::string>& headers) {
    // The lookup is case-sensitive, so header names have to arrive in lower case.
    auto it = headers.find("content-length");
    if (it == headers.end()) return -1;
    try {
        size_t used = 0;
        long long n = std::stoll(it->second, &used);
        // stoll stops at the first character that is no digit; comparing the consumed length turns
        // "123abc" into -1 instead of 123.
        return used == it->second.size() ? n : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

std::string HeaderOr(const std::map<std::string, std::string>& headers, const char* name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

std::string RequestError(const engine::WebResponse& r) {
    // An HTTP error status takes precedence over the transport's text; below 300 the fault lies in
    // the transfer itself.
    if (r.status >= 300) return "HTTP " + std::to_string(r.status);
    return r.error.empty() ? "no answer" : r.error;
}

// Only a 2xx answer carries the file: a redirect or an error page is no file.
bool Success(long status) {
    return status >= 200 && status < 300;
}

bool Failed(const engine::WebResponse& r) {
    return !r.transportOk || !Success(r.status);
}

// A maxSize of zero or less means that the unit sets no limit of its own, and the default applies.
std::int64_t Bound(const DownloadUnit& u) {
    return u.maxSize > 0 ? u.maxSize : DownloadUnit::DefaultMaxSize;
}

std::string TooLong(std::int64_t bound) {
    return "longer than " + std::to_string(bound) + " bytes";
}

// How an answer to a request for the bytes from `from` on may be used.
enum class RangeAnswer { Append, Restart, Refuse };

RangeAnswer ReadRangeAnswer(long status, const std::map<std::string, std::string>& headers,
                            std::int64_t from) {
    // A 200 means the server sends the file from its first byte. That suits an empty file; after a
    // partial one, appending would duplicate the beginning, so the file is restarted.
    if (status == 200) return from == 0 ? RangeAnswer::Append : RangeAnswer::Restart;
    if (status != 206) return RangeAnswer::Refuse;
    // "bytes 12345-39999/40000": the part must start where the file ends.
    const std::string range = HeaderOr(headers, "content-range");
    // The closing dash keeps the number whole: a request from 123 must not accept "bytes 1234-".
    const std::string expected = "bytes " + std::to_string(from) + "-";
    return range.rfind(expected, 0) == 0 ? RangeAnswer::Append : RangeAnswer::Refuse;
}

// The temporary file, flushed to disk before it is renamed into place.
class TempFile {
  public:
    bool Open(const std::string& path) {
        path_ = path;
        // Append mode keeps the part left by an earlier attempt and creates the file when there is
        // none.
        file_ = std::fopen(path.c_str(), "ab");
        return file_ != nullptr;
    }
    // Drops what was written: the server sends the whole file again.
    bool Restart() {
        if (file_) std::fclose(file_);
        file_ = std::fopen(path_.c_str(), "wb");
        return file_ != nullptr;
    }
    // A short write, such as on a full disk, counts as failure, and so does writing with no file
    // open.
    bool Write(const char* data, size_t n) { return file_ && std::fwrite(data, 1, n, file_) == n; }
    bool Close() {
        if (!file_) return true;
        // fflush empties the stdio buffer into the system and fsync then forces the data to disk;
        // in the other order the buffered tail would be missed.
        bool ok = std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
        // fclose stands on the left of && so that the handle is released even when flushing
        // failed.
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        return ok;
    }
    // The result is lost here, so whoever needs to know about a failed flush calls Close first. A
    // second Close does nothing and returns true.
    ~TempFile() { Close(); }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

// Writes an answer's body into the temporary file from `written` on, within
// the unit's bound; shared by both modes.
struct BodySink {
    TempFile file;
    // Length of the temporary file, including the part kept from an earlier attempt; it is also
    // the offset the next answer must start at.
    std::int64_t written = 0;
    std::int64_t bound = 0;
    bool accepting = false;  // the answer was a usable 2xx
    bool overBound = false;
    // Set for a 206 that starts at the wrong offset, to tell it from an ordinary HTTP error.
    bool badRange = false;
    bool writeFailed = false;
    std::atomic<std::int64_t>* progress = nullptr;

    // For onHeaders: answers whether the transfer goes on.
    bool Answer(long status, const std::map<std::string, std::string>& headers) {
        switch (ReadRangeAnswer(status, headers, written)) {
            case RangeAnswer::Restart:
                written = 0;
                if (progress) *progress = 0;
                // The assignment inside the negation sets the flag and returns false in one step,
                // which stops the transfer; Take uses the same form.
                if (!file.Restart()) return !(writeFailed = true);
                break;
            case RangeAnswer::Refuse:
                badRange = status == 206;
                // A refused 2xx stops the transfer. Another status lets the body run on, but
                // accepting stays false, so Take counts its bytes without storing them.
                return Success(status) ? false : true;  // an error page is read and dropped
            case RangeAnswer::Append:
                break;
        }
        accepting = true;
        return true;
    }
    // For onBody.
    bool Take(std::string_view chunk) {
        const auto n = static_cast<std::int64_t>(chunk.size());
        received += n;
        if (!accepting) return received <= bound || !(overBound = true);
        // Checked before writing, so the file cannot grow past the bound. With a bound of 100, 90
        // written and a chunk of 20, nothing of the chunk is stored.
        if (written + n > bound) return !(overBound = true);
        if (!file.Write(chunk.data(), chunk.size())) return !(writeFailed = true);
        written += n;
        if (progress) *progress = written;
        return true;
    }
    std::int64_t received = 0;  // bytes of this answer, kept or not
};

bool MakeParent(const std::string& path) {
    const std::string dir = engine::Files::DirectoryName(path);
    // An empty directory name means a bare file name, for which nothing has to be created.
    return dir.empty() || engine::Files::IsDirectory(dir) || engine::Files::CreateDirectories(dir);
}

// Waits, frame by frame, for one request of the frame loop's web client.
struct PendingRequest {
    bool done = false;
    engine::WebResponse response;
};

std::shared_ptr<PendingRequest> SendOnFrameLoop(engine::WebRequestDef def) {
    // Shared with the callback, so an answer that arrives after the waiting routine is gone still
    // has somewhere to go.
    auto pending = std::make_shared<PendingRequest>();
    engine::Runtime::Current()->Service<engine::WebRequests>().Send(
        std::move(def), [pending](const engine::WebResponse& r) {
            pending->response = r;
            pending->done = true;
        });
    return pending;
}

}  // namespace

const char* DownloadMacStateName(DownloadMacState state) {
    switch (state) {
        case DownloadMacState::None:
            return "None";
        case DownloadMacState::ResetSize:
            return "ResetSize";
        case DownloadMacState::Download:
            return "Download";
        case DownloadMacState::Md5:
            return "Md5";
        case DownloadMacState::Complete:
            return "Complete";
        case DownloadMacState::Error:
            return "Error";
    }
    return "?";
}

// The abort flag is borrowed, not owned: it has to live as long as Run may pass it to a request.
DownloadFileMac::DownloadFileMac(DownloadUnitPtr downUnit, const std::atomic<bool>* abort)
    : _downUnit(std::move(downUnit)), abort_(abort) {
    requestHeader["User-Agent"] = userAgent;
}

// Touches no files; removing or keeping the temporary file is up to the caller.
void DownloadFileMac::Fail(std::string text) {
    _error = std::move(text);
    _state = DownloadMacState::Error;
}

// Performs the download on the calling thread. The header callback of the first GET checks the
// length and any existing part and notes its decision in step; the switch after Perform acts on
// it. An existing part leads to a second request for the rest.
void DownloadFileMac::Run() {
    DownloadUnit& u = *_downUnit;
    const std::string temp = TempPath();
    // Needed because a callback that returns false merely ends the transfer; step remembers why.
    // Request is the starting value and remains if no successful headers arrived.
    enum class Step {
        Request,
        Length,
        NoLength,
        Stream,
        Done,
        Resume,
        TooLong,
        TooLarge,
        FileError
    };
    Step step = Step::Request;
    BodySink sink;
    sink.bound = Bound(u);
    sink.progress = &_curSize;

    auto prepare = [&](long status, const std::map<std::string, std::string>& headers) {
        if (!Success(status)) return false;
        _state = DownloadMacState::ResetSize;
        const std::int64_t length = ContentLength(headers);
        // Replaces any digest the unit had, with an empty one if the header is missing; CheckMd5
        // decides what that means.
        if (u.isS3md5) u.md5 = HeaderOr(headers, "x-amz-meta-vnmd5");
        if (length == 0) {
            step = Step::Length;
            return false;
        }
        if (length < 0) {
            step = Step::NoLength;
            return false;
        }
        if (length > sink.bound) {
            step = Step::TooLarge;
            return false;
        }
        // Tightens the limit from the unit's maximum to the announced length, so Take also stops a
        // body that is longer than promised.
        sink.bound = length;
        _curSize = 0;
        _allSize = length;
        u.size = length;
        _state = DownloadMacState::Download;
        if (u.clearTempFile && engine::Files::Exists(temp)) engine::Files::Remove(temp);
        if (engine::Files::Exists(temp)) {
            sink.written = FileLength(temp);
            // The part is already complete: no body is needed, and the checks run on it directly.
            if (sink.written == u.size) {
                _curSize = sink.written;
                step = Step::Done;
                return false;
            }
            if (sink.written >= 1 && sink.written > u.size) {
                step = Step::TooLong;
                return false;
            }
            // This answer carries the whole file, so it is dropped in favour of a ranged request
            // for the remainder.
            if (sink.written >= 1) {
                step = Step::Resume;
                return false;
            }
        } else if (!MakeParent(temp)) {
            step = Step::FileError;
            return false;
        }
        if (!sink.file.Open(temp)) {
            step = Step::FileError;
            return false;
        }
        // Set by hand because this first request, sent without a range, does not go through
        // Answer.
        sink.accepting = true;
        step = Step::Stream;
        return true;
    };
    auto request = [&](std::string range) {
        engine::WebRequestDef def;
        def.url = u.downUrl;
        def.headers = {{"User-Agent", userAgent}};
        def.connectTimeoutSeconds = u.timeOut;
        def.stallTimeoutSeconds = u.readWriteTimeOut;
        def.range = std::move(range);
        // The stop flag is looked at for each chunk, so a stop takes effect in the middle of a
        // transfer.
        def.onBody = [&](std::string_view chunk) { return !u.isStop && sink.Take(chunk); };
        return def;
    };
    // A transfer cut by the network keeps its part for the next attempt when
    // the unit resumes; a lie or a refusal drops it.
    auto failTransfer = [&](const std::string& message, bool resumable = false) {
        // Closed first, so that buffered bytes reach a part that is kept and no open handle
        // remains on one that is removed.
        sink.file.Close();
        if (!(resumable && !u.clearTempFile && sink.written > 0) && engine::Files::Exists(temp))
            engine::Files::Remove(temp);
        Fail("下载中途出错:" + message);
    };

    engine::WebRequestDef first = request({});
    first.onHeaders = prepare;
    engine::WebResponse answer = engine::WebRequests::Perform(std::move(first), abort_);

    switch (step) {
        case Step::Request:
            Fail("请求错误: " + RequestError(answer));
            return;
        case Step::Length:
            Fail("获取文件长度为 0");
            return;
        case Step::NoLength:
            Fail(std::string("下载中途出错:") + NoLengthText);
            return;
        case Step::TooLarge:
            Fail("请求错误: " + TooLong(Bound(u)));
            return;
        case Step::TooLong:
            failTransfer("本地已下载临时文件大于线上文件长度");
            return;
        case Step::FileError:
            failTransfer("cannot write " + temp);
            return;
        // No file was opened on this path; the Close below accepts that.
        case Step::Done:
            break;
        case Step::Resume: {
            if (!sink.file.Open(temp)) return failTransfer("cannot write " + temp);
            // With 400 of 1000 bytes held the range is 400-1000. HTTP lets the end lie beyond the
            // last byte, so the server sends up to 999.
            engine::WebRequestDef more =
                request(std::to_string(sink.written) + "-" + std::to_string(u.size));
            more.onHeaders = [&](long status, const std::map<std::string, std::string>& h) {
                // Unlike the coroutine mode, an error page is not read to its end here.
                return sink.Answer(status, h) && Success(status);
            };
            answer = engine::WebRequests::Perform(std::move(more), abort_);
            if (sink.badRange) return failTransfer("the answer does not continue the file");
            // Status 0 means that no answer came. That case goes on to the length test below,
            // which keeps the part for another attempt instead of dropping it.
            if (!sink.accepting && answer.status != 0)
                return failTransfer(RequestError(answer));
            [[fallthrough]];
        }
        case Step::Stream:
            // The sink's own stops are tested first; otherwise they would look like a cut
            // connection and the part would be kept.
            if (sink.overBound) return failTransfer(TooLong(sink.bound));
            if (sink.writeFailed) return failTransfer("cannot write " + temp);
            // A body that ended before its length is a short file, however it ended.
            if (sink.written < u.size || (sink.written != u.size && answer.transportOk))
                return failTransfer("本地文件与线上文件长度不一致", !answer.transportOk);
            // All bytes arrived although the transfer ended with an error. The part is kept, and
            // the next attempt can find it complete.
            if (!answer.transportOk) return failTransfer(RequestError(answer), true);
            break;
    }
    // A failed flush has to surface here, before the file is checked and renamed.
    if (!sink.file.Close()) return failTransfer("cannot flush " + temp);
    DownloadRoutineEnd();
}

// The frame-loop counterpart of Run. The shared pointer is taken by value, so the coroutine frame
// keeps the object alive across its waits. Files are written only after the HEAD has given a
// usable length.
engine::Routine DownloadFileMac::DownloadRoutine(std::shared_ptr<DownloadFileMac> self) {
    DownloadUnit& u = *self->_downUnit;
    const std::string temp = self->TempPath();
    auto requestOf = [&](const char* method, std::string range) {
        engine::WebRequestDef def;
        def.method = method;
        def.url = u.downUrl;
        for (const auto& [name, value] : self->requestHeader) def.headers.emplace_back(name, value);
        def.range = std::move(range);
        return def;
    };

    self->_state = DownloadMacState::ResetSize;
    std::shared_ptr<PendingRequest> head;
    // Up to four HEAD requests, five seconds apart: the attempt numbered 3 fails without another
    // wait.
    for (int attempt = 0;; ++attempt) {
        engine::WebRequestDef def = requestOf("HEAD", {});
        def.timeoutSeconds = u.timeOut;
        head = SendOnFrameLoop(std::move(def));
        auto headDone = [&head] { return head->done; };
        co_await engine::WaitUntil(headDone);
        if (!Failed(head->response)) break;
        if (attempt == 3) {
            self->Fail("请求错误: " + RequestError(head->response));
            co_return;
        }
        co_await engine::WaitSeconds{5};
    }
    if (u.isS3md5) u.md5 = HeaderOr(head->response.headers, "x-amz-meta-vnmd5");
    const std::int64_t total = ContentLength(head->response.headers);
    if (total < 0) {
        self->Fail(std::string("下载中途出错:") + NoLengthText);
        co_return;
    }
    if (total > Bound(u)) {
        self->Fail("请求错误: " + TooLong(Bound(u)));
        co_return;
    }
    self->_allSize = total;
    u.size = total;
    self->_state = DownloadMacState::Download;

    if (u.clearTempFile && engine::Files::Exists(temp)) engine::Files::Remove(temp);
    // The body streams into the file as it arrives, so the sink outlives this
    // routine for as long as the transfer may still call it.
    auto sink = std::make_shared<BodySink>();
    sink->bound = total;  // the answer's own length, within the unit's bound
    if (engine::Files::Exists(temp)) {
        sink->written = FileLength(temp);
        if (sink->written == u.size) {
            self->_curSize = sink->written;
            self->DownloadRoutineEnd();
            co_return;
        }
        // A part longer than the published file cannot belong to it, so it is removed and the next
        // attempt starts afresh.
        if (sink->written > u.size) {
            engine::Files::Remove(temp);
            self->Fail("本地已下载临时文件大于线上文件长度");
            co_return;
        }
    } else if (!MakeParent(temp)) {
        self->Fail("下载中途出错:cannot write " + temp);
        co_return;
    }
    if (!sink->file.Open(temp)) {
        self->Fail("下载中途出错:cannot write " + temp);
        co_return;
    }
    // Progress starts at the part already held, not at zero.
    self->_curSize = sink->written;
    sink->progress = &self->_curSize;

    // A range is sent even for an empty file, as 0-total; ReadRangeAnswer accepts both a 200 and a
    // matching 206 for it.
    engine::WebRequestDef def =
        requestOf("GET", std::to_string(sink->written) + "-" + std::to_string(total));
    // A long transfer is fine; one that stops moving is not.
    def.connectTimeoutSeconds = u.timeOut;
    def.stallTimeoutSeconds = u.timeOut;
    def.onHeaders = [sink](long status, const std::map<std::string, std::string>& headers) {
        return sink->Answer(status, headers);
    };
    // Holding self keeps the progress counter alive while the web client can still deliver chunks;
    // the sink has only a bare pointer to it.
    def.onBody = [sink, self](std::string_view chunk) {
        return !self->_downUnit->isStop && sink->Take(chunk);
    };
    auto get = SendOnFrameLoop(std::move(def));
    auto getDone = [&get] { return get->done; };
    co_await engine::WaitUntil(getDone);
    // Cuts the link to this object, since the sink may outlive it.
    sink->progress = nullptr;
    // Closed before the results are judged, so the part is on disk and no handle is open when it
    // is removed, kept or renamed.
    const bool flushed = sink->file.Close();
    auto failTransfer = [&](const std::string& message, bool resumable = false) {
        if (!(resumable && !u.clearTempFile && sink->written > 0) && engine::Files::Exists(temp))
            engine::Files::Remove(temp);
        self->Fail("下载中途出错:" + message);
    };
    // The sink's own findings come before the general failure test, because they drop the part,
    // while a cut connection may keep it.
    if (sink->overBound) {
        failTransfer(TooLong(sink->bound));
        co_return;
    }
    if (sink->badRange) {
        failTransfer("the answer does not continue the file");
        co_return;
    }
    if (sink->writeFailed || !flushed) {
        failTransfer("cannot write " + temp);
        co_return;
    }
    if (Failed(get->response)) {
        // The part is kept only if a usable answer had begun; an HTTP error discards it.
        failTransfer(RequestError(get->response), sink->accepting);
        co_return;
    }
    if (sink->written != total) {
        failTransfer("写入文件错误");
        co_return;
    }
    self->DownloadRoutineEnd();
}

// Common end of both modes. The order matters: digest and content are checked before anything is
// unpacked, and the final name is given last. Each step that fails has already called Fail, so
// this only has to return.
void DownloadFileMac::DownloadRoutineEnd() {
    if (!CheckMd5() || !CheckContent()) return;
    const DownloadUnit& u = *_downUnit;
    const std::string temp = TempPath();
    // Without a temporary file, unpacking uses the file at its final path.
    const bool fresh = engine::Files::Exists(temp);
    // An archive is unpacked before it takes its final name: one that does not
    // unpack is dropped, so it is never taken for a finished download.
    if (!Unzip(fresh ? temp : u.savePath)) {
        if (fresh) engine::Files::Remove(temp);
        return;
    }
    const bool unpacked = u.isUnzip && !u.unzipPath.empty();
    // Only the unpacked folder is wanted: the new archive is removed without being renamed, along
    // with any earlier one at the final path.
    if (unpacked && u.isDeleAfterUnzip) {
        engine::Files::Remove(u.savePath);
        if (fresh) engine::Files::Remove(temp);
    } else if (fresh) {
        std::error_code ec;
        fs::rename(temp, u.savePath, ec);
        if (ec) {
            Fail("下载中途出错:" + ec.message());
            return;
        }
    }
    // The only place that sets Complete, so the state implies that checks, unpacking and rename
    // went through.
    _state = DownloadMacState::Complete;
}

bool DownloadFileMac::CheckMd5() {
    const std::string& expected = _downUnit->md5;
    if (expected.empty()) {
        // A missing digest is fatal only for units that demand one; for others the check is
        // passed, with a log line if the digest should have come from the header.
        if (_downUnit->requireMd5) {
            engine::Files::Remove(TempPath());
            Fail("文件MD5校验出错: no digest, the file is not taken");
            return false;
        }
        if (_downUnit->isS3md5)
            engine::Log::Info(std::string(debugTag) +
                              " no digest header, not checked: " + _downUnit->downUrl);
        return true;
    }
    _state = DownloadMacState::Md5;
    const std::string temp = TempPath();
    std::string computed;
    try {
        computed = GetMD5HashFromFile(temp);
    } catch (const std::exception& e) {
        // The error text takes the place of the digest, so an unreadable file fails the comparison
        // below and the message says why.
        computed = e.what();
    }
    // A plain text comparison against lower-case hex, so an expected digest in capitals does not
    // match.
    if (computed == expected) return true;
    engine::Files::Remove(temp);
    Fail("文件MD5校验出错: " + expected + " != " + computed);
    return false;
}

bool DownloadFileMac::CheckContent() {
    if (!_downUnit->verify) return true;
    const std::string temp = TempPath();
    std::string why;
    try {
        // verify answers with the reason for refusal, or an empty text to accept; an exception
        // counts as a refusal too.
        why = _downUnit->verify(temp);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (why.empty()) return true;
    engine::Files::Remove(temp);
    Fail("文件校验出错: " + why);
    return false;
}

// Reads block by block, so memory use does not grow with the file. Throws when the file cannot be
// opened or read, which CheckMd5 catches.
std::string DownloadFileMac::GetMD5HashFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("no MD5 digest");
    std::vector<char> block(Md5ReadLen);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read usually hits the end and fails the stream, yet gcount still holds the
        // bytes of that short block.
        if (in.gcount() > 0)
            EVP_DigestUpdate(ctx.get(), block.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) throw std::runtime_error("cannot read " + fileName);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &len);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: the byte 0xA7 becomes "a7", so 16 digest bytes give 32 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

namespace {

// Refuses the whole archive at the first entry that would leave its folder.
class ConfinedUnzip : public ZipWrapper::UnzipCallback {
  public:
    // Refuses empty names, absolute paths, a leading backslash and any ".." component. The first
    // refused name is kept for Unzip's message.
    bool OnPreUnzip(const ZipWrapper::Entry& entry) override {
        const fs::path name(entry.Name);
        bool safe = !entry.Name.empty() && !name.is_absolute() && entry.Name.front() != '\\';
        for (const auto& part : name)
            if (part == "..") safe = false;
        if (!safe && firstBad.empty()) firstBad = entry.Name;
        return safe;
    }
    std::string firstBad;
};

}  // namespace

// Returns true when the unit asks for no unpacking, so the caller can go on to the rename. Errors
// in here are thrown and end in the one handler below, which removes the staging folder.
bool DownloadFileMac::Unzip(const std::string& archive) {
    const DownloadUnit& u = *_downUnit;
    if (!u.isUnzip || u.unzipPath.empty()) return true;
    // Unpack beside the folder first: a failed archive keeps the old content.
    const std::string staging = u.unzipPath + ".unzipping";
    try {
        // Clears what an interrupted run may have left, so that stale files are not moved into the
        // result.
        engine::Files::RemoveAll(staging);
        ConfinedUnzip guard;
        const bool ok = ZipWrapper::UnzipFile(archive, staging, {}, &guard);
        // Tested before the general result, so the message names the entry that was refused.
        if (!guard.firstBad.empty())
            throw std::runtime_error("entry outside its folder: " + guard.firstBad);
        if (!ok) throw std::runtime_error("bad archive " + archive);
        if (!engine::Files::IsDirectory(u.unzipPath)) engine::Files::CreateDirectories(u.unzipPath);
        // The old content goes only now that the archive has unpacked fully, and before the moves,
        // because a directory cannot be renamed onto one that is not empty.
        DelectDir(u.unzipPath);
        for (const auto& entry : fs::directory_iterator(staging))
            fs::rename(entry.path(), fs::path(u.unzipPath) / entry.path().filename());
        engine::Files::RemoveAll(staging);
    } catch (const std::exception& e) {
        engine::Files::RemoveAll(staging);
        Fail(std::string("文件解压出错: ") + e.what());
        return false;
    }
    return true;
}

// Empties the folder but keeps the folder itself; a missing one is no error.
void DownloadFileMac::DelectDir(const std::string& srcPath) {
    if (!engine::Files::IsDirectory(srcPath)) return;
    try {
        for (const auto& entry : fs::directory_iterator(srcPath)) fs::remove_all(entry.path());
    } catch (const std::exception& e) {
        engine::Log::Info(std::string(debugTag) + " DelectDir Exception: " + e.what());
        // Passed on so that Unzip stops before it moves new files in among the old ones.
        throw;
    }
}

}  // namespace GameFrameWork::Download
