// contentserver FOLDER [--port N] [--no-md5] [--ignore-ranges] [--fail-next N]
//               [--cut-body] [--no-length] [--endless-body] [--redirect]
//               [--captive-page] [--wrong-length N] [--stall-next N] [--trickle]
// Serves FOLDER on http://127.0.0.1 (a free port unless --port) until stopped
// with Ctrl-C. In ".csv" files "@HOST@" becomes the server's address and
// "@MD5 /path@" the digest of the file served at /path. Point the game's
// "contentHost" setting at the printed address.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/LoopbackHttpServer.h"

int main(int argc, char** argv) {
    std::string folder;
    int port = 0;
    testsupport::ContentSwitches switches;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](const char* name) {
            if (i + 1 >= argc) {
                std::cerr << name << " needs a number\n";
                std::exit(2);
            }
            return std::atoi(argv[++i]);
        };
        if (arg == "--port")
            port = number("--port");
        else if (arg == "--no-md5")
            switches.md5Header = false;
        else if (arg == "--ignore-ranges")
            switches.ignoreRanges = true;
        else if (arg == "--fail-next")
            switches.failNext = number("--fail-next");
        else if (arg == "--cut-body")
            switches.cutBody = true;
        else if (arg == "--no-length")
            switches.noLength = true;
        else if (arg == "--endless-body")
            switches.endlessBody = true;
        else if (arg == "--redirect")
            switches.redirect = true;
        else if (arg == "--captive-page")
            switches.captivePage = true;
        else if (arg == "--wrong-length")
            switches.declaredLength = number("--wrong-length");
        else if (arg == "--stall-next")
            switches.stallNext = number("--stall-next");
        else if (arg == "--trickle")
            switches.trickle = true;
        else if (!arg.empty() && arg[0] != '-' && folder.empty())
            folder = arg;
        else {
            std::cerr << "usage: contentserver FOLDER [--port N] [--no-md5] [--ignore-ranges] "
                         "[--fail-next N] [--cut-body] [--no-length] [--endless-body] "
                         "[--redirect] [--captive-page] [--wrong-length N] [--stall-next N] "
                         "[--trickle]\n";
            return 2;
        }
    }
    if (folder.empty()) {
        std::cerr << "contentserver: no folder given\n";
        return 2;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // the serving threads inherit the mask
    try {
        testsupport::LoopbackHttpServer server(port);
        server.ServeFolder(folder);
        server.SetSwitches(switches);
        std::cout << server.BaseUrl() << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::cerr << "contentserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
