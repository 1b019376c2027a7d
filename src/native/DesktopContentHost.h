#pragma once
// The desktop stand-in for the services a phone reaches over the network: the
// content server of tools/ (its own binary) started for one run of the game,
// serving a folder on 127.0.0.1. A folder holding the test group's answer at
// "prod/rgp/sw" stands in for the test-group service; any other folder for the
// content host (manifests, tables, packs). Nothing leaves the machine.
//
// Owned by the caller; the server stops when the owner is destroyed (and with
// the game's process, should that die first). Main thread.

#include <sys/types.h>

#include <memory>
#include <string>

namespace native {

class DesktopContentHost {
  public:
    // Where the test group's answer sits in a served folder (the service's path).
    static constexpr const char* GroupAnswerPath = "prod/rgp/sw";

    // Starts the server binary `server` on `folder` and waits, at most
    // `waitSeconds`, for the address it prints; null (logged) when the folder
    // is missing, the server cannot start, or it prints no loopback address.
    static std::unique_ptr<DesktopContentHost> Start(const std::string& server,
                                                     const std::string& folder,
                                                     double waitSeconds = 5);
    ~DesktopContentHost();
    DesktopContentHost(const DesktopContentHost&) = delete;
    DesktopContentHost& operator=(const DesktopContentHost&) = delete;

    // "http://127.0.0.1:<port>": the address of the service it stands in for.
    const std::string& Address() const { return address_; }
    // The folder holds the test group's answer: it stands in for that service.
    bool AnswersTheTestGroup() const { return answersGroup_; }

  private:
    DesktopContentHost(pid_t pid, std::string address, bool answersGroup)
        : pid_(pid), address_(std::move(address)), answersGroup_(answersGroup) {}
    pid_t pid_ = -1;
    std::string address_;
    bool answersGroup_ = false;
};

}  // namespace native
