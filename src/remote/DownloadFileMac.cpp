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

std::int64_t FileLength(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

// -1 when absent or not a number.
std::int64_t ContentLength(const std::map<std::string, std::string>& headers) {
    auto it = headers.find("content-length");
    if (it == headers.end()) return -1;
    try {
        size_t used = 0;
        long long n = std::stoll(it->second, &used);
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
    if (r.status >= 400) return "HTTP " + std::to_string(r.status);
    return r.error.empty() ? "no answer" : r.error;
}

bool Failed(const engine::WebResponse& r) {
    return !r.transportOk || r.status >= 400 || r.status == 0;
}

// The temporary file, flushed to disk before it is renamed into place.
class TempFile {
  public:
    bool Open(const std::string& path) {
        file_ = std::fopen(path.c_str(), "ab");
        return file_ != nullptr;
    }
    bool Write(const char* data, size_t n) { return std::fwrite(data, 1, n, file_) == n; }
    bool Close() {
        if (!file_) return true;
        bool ok = std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        return ok;
    }
    bool IsOpen() const { return file_ != nullptr; }
    ~TempFile() { Close(); }

  private:
    std::FILE* file_ = nullptr;
};

bool MakeParent(const std::string& path) {
    const std::string dir = engine::Files::DirectoryName(path);
    return dir.empty() || engine::Files::IsDirectory(dir) || engine::Files::CreateDirectories(dir);
}

// Waits, frame by frame, for one request of the frame loop's web client.
struct PendingRequest {
    bool done = false;
    engine::WebResponse response;
};

std::shared_ptr<PendingRequest> SendOnFrameLoop(engine::WebRequestDef def) {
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

DownloadFileMac::DownloadFileMac(DownloadUnitPtr downUnit, const std::atomic<bool>* abort)
    : _downUnit(std::move(downUnit)), abort_(abort) {
    requestHeader["User-Agent"] = userAgent;
}

void DownloadFileMac::Fail(std::string text) {
    _error = std::move(text);
    _state = DownloadMacState::Error;
}

void DownloadFileMac::Run() {
    DownloadUnit& u = *_downUnit;
    const std::string temp = TempPath();
    enum class Step { Request, Length, Stream, Done, Resume, TooLong, FileError };
    Step step = Step::Request;
    std::int64_t written = 0;
    TempFile file;

    auto prepare = [&](long status, const std::map<std::string, std::string>& headers) {
        if (status >= 400) return false;
        _state = DownloadMacState::ResetSize;
        const std::int64_t length = ContentLength(headers);
        if (u.isS3md5) u.md5 = HeaderOr(headers, "x-amz-meta-vnmd5");
        if (length == 0) {
            step = Step::Length;
            return false;
        }
        _curSize = 0;
        _allSize = length;
        u.size = length;
        _state = DownloadMacState::Download;
        if (u.clearTempFile && engine::Files::Exists(temp)) engine::Files::Remove(temp);
        if (engine::Files::Exists(temp)) {
            written = FileLength(temp);
            if (written == u.size) {
                _curSize = written;
                step = Step::Done;
                return false;
            }
            if (written >= 1 && written > u.size) {
                step = Step::TooLong;
                return false;
            }
            if (written >= 1) {
                step = Step::Resume;
                return false;
            }
        } else if (!MakeParent(temp)) {
            step = Step::FileError;
            return false;
        }
        if (!file.Open(temp)) {
            step = Step::FileError;
            return false;
        }
        step = Step::Stream;
        return true;
    };
    auto sink = [&](std::string_view chunk) {
        if (u.isStop) return false;
        if (!file.Write(chunk.data(), chunk.size())) return false;
        written += static_cast<std::int64_t>(chunk.size());
        _curSize = written;
        return true;
    };
    auto request = [&](std::string range) {
        engine::WebRequestDef def;
        def.url = u.downUrl;
        def.headers = {{"User-Agent", userAgent}};
        def.connectTimeoutSeconds = u.timeOut;
        def.stallTimeoutSeconds = u.readWriteTimeOut;
        def.range = std::move(range);
        def.onBody = sink;
        return def;
    };
    auto failTransfer = [&](const std::string& message) {
        file.Close();
        if (engine::Files::Exists(temp)) engine::Files::Remove(temp);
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
        case Step::TooLong:
            failTransfer("本地已下载临时文件大于线上文件长度");
            return;
        case Step::FileError:
            failTransfer("cannot write " + temp);
            return;
        case Step::Done:
            break;
        case Step::Resume: {
            if (!file.Open(temp)) return failTransfer("cannot write " + temp);
            engine::WebRequestDef more =
                request(std::to_string(written) + "-" + std::to_string(u.size));
            bool refused = false;
            more.onHeaders = [&](long status, const std::map<std::string, std::string>&) {
                refused = status >= 400;
                return !refused;
            };
            answer = engine::WebRequests::Perform(std::move(more), abort_);
            if (refused || !answer.transportOk) return failTransfer(RequestError(answer));
            [[fallthrough]];
        }
        case Step::Stream:
            // A body that ended before its length is a short file, however it ended.
            if (written < u.size || (written != u.size && answer.transportOk))
                return failTransfer("本地文件与线上文件长度不一致");
            if (!answer.transportOk) return failTransfer(RequestError(answer));
            break;
    }
    if (!file.Close()) return failTransfer("cannot flush " + temp);
    if (!CheckMd5()) return;
    std::error_code ec;
    fs::rename(temp, u.savePath, ec);
    if (ec) return failTransfer(ec.message());
    if (Unzip()) _state = DownloadMacState::Complete;
}

engine::Routine DownloadFileMac::DownloadRoutine(std::shared_ptr<DownloadFileMac> self) {
    DownloadUnit& u = *self->_downUnit;
    const std::string temp = self->TempPath();
    auto requestOf = [&](const char* method, std::string range) {
        engine::WebRequestDef def;
        def.method = method;
        def.url = u.downUrl;
        for (const auto& [name, value] : self->requestHeader) def.headers.emplace_back(name, value);
        def.timeoutSeconds = u.timeOut;
        def.range = std::move(range);
        return def;
    };

    self->_state = DownloadMacState::ResetSize;
    std::shared_ptr<PendingRequest> head;
    for (int attempt = 0;; ++attempt) {
        head = SendOnFrameLoop(requestOf("HEAD", {}));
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
    const std::int64_t total = std::max<std::int64_t>(0, ContentLength(head->response.headers));
    self->_allSize = total;
    u.size = total;
    self->_state = DownloadMacState::Download;

    if (u.clearTempFile && engine::Files::Exists(temp)) engine::Files::Remove(temp);
    std::int64_t written = 0;
    if (engine::Files::Exists(temp)) {
        written = FileLength(temp);
        if (written == u.size) {
            self->_curSize = written;
            self->DownloadRoutineEnd();
            co_return;
        }
        if (written > u.size) {
            engine::Files::Remove(temp);
            self->Fail("本地已下载临时文件大于线上文件长度");
            co_return;
        }
    } else if (!MakeParent(temp) || !engine::Files::WriteAtomic(temp, {})) {
        self->Fail("下载中途出错:cannot write " + temp);
        co_return;
    }

    auto get =
        SendOnFrameLoop(requestOf("GET", std::to_string(written) + "-" + std::to_string(total)));
    auto getDone = [&get] { return get->done; };
    co_await engine::WaitUntil(getDone);
    auto failTransfer = [&](const std::string& message) {
        if (engine::Files::Exists(temp)) engine::Files::Remove(temp);
        self->Fail("下载中途出错:" + message);
    };
    if (Failed(get->response)) {
        failTransfer(RequestError(get->response));
        co_return;
    }
    {
        TempFile file;
        if (!file.Open(temp)) {
            failTransfer("cannot write " + temp);
            co_return;
        }
        const std::string& body = get->response.body;
        bool ok = true;
        for (size_t at = 0; at < body.size() && ok; at += OneReadLen) {
            const size_t n = std::min<size_t>(OneReadLen, body.size() - at);
            ok = file.Write(body.data() + at, n);
            written += static_cast<std::int64_t>(n);
            self->_curSize = written;
        }
        ok = file.Close() && ok;
        if (!ok) {
            failTransfer("cannot write " + temp);
            co_return;
        }
    }
    if (written != total) {
        failTransfer("写入文件错误");
        co_return;
    }
    self->DownloadRoutineEnd();
}

void DownloadFileMac::DownloadRoutineEnd() {
    if (!CheckMd5()) return;
    const std::string temp = TempPath();
    if (engine::Files::Exists(temp)) {
        std::error_code ec;
        fs::rename(temp, _downUnit->savePath, ec);
        if (ec) {
            Fail("下载中途出错:" + ec.message());
            return;
        }
    }
    if (Unzip()) _state = DownloadMacState::Complete;
}

bool DownloadFileMac::CheckMd5() {
    const std::string& expected = _downUnit->md5;
    if (expected.empty()) {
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
        computed = e.what();
    }
    if (computed == expected) return true;
    engine::Files::Remove(temp);
    Fail("文件MD5校验出错: " + expected + " != " + computed);
    return false;
}

std::string DownloadFileMac::GetMD5HashFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("no MD5 digest");
    std::vector<char> block(Md5ReadLen);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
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
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

namespace {

// Refuses the whole archive at the first entry that would leave its folder.
class ConfinedUnzip : public ZipWrapper::UnzipCallback {
  public:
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

bool DownloadFileMac::Unzip() {
    const DownloadUnit& u = *_downUnit;
    if (!u.isUnzip || u.unzipPath.empty()) return true;
    // Unpack beside the folder first: a failed archive keeps the old content.
    const std::string staging = u.unzipPath + ".unzipping";
    try {
        engine::Files::RemoveAll(staging);
        ConfinedUnzip guard;
        const bool ok = ZipWrapper::UnzipFile(u.savePath, staging, {}, &guard);
        if (!guard.firstBad.empty())
            throw std::runtime_error("entry outside its folder: " + guard.firstBad);
        if (!ok) throw std::runtime_error("bad archive " + u.savePath);
        if (!engine::Files::IsDirectory(u.unzipPath)) engine::Files::CreateDirectories(u.unzipPath);
        DelectDir(u.unzipPath);
        for (const auto& entry : fs::directory_iterator(staging))
            fs::rename(entry.path(), fs::path(u.unzipPath) / entry.path().filename());
        engine::Files::RemoveAll(staging);
        if (u.isDeleAfterUnzip) engine::Files::Remove(u.savePath);
    } catch (const std::exception& e) {
        engine::Files::RemoveAll(staging);
        Fail(std::string("文件解压出错: ") + e.what());
        return false;
    }
    return true;
}

void DownloadFileMac::DelectDir(const std::string& srcPath) {
    if (!engine::Files::IsDirectory(srcPath)) return;
    try {
        for (const auto& entry : fs::directory_iterator(srcPath)) fs::remove_all(entry.path());
    } catch (const std::exception& e) {
        engine::Log::Info(std::string(debugTag) + " DelectDir Exception: " + e.what());
        throw;
    }
}

}  // namespace GameFrameWork::Download
