#pragma once
// Sends one JSON request with the service's fixed headers and hands the outcome
// back in the same record, without blocking the frame: the request is a routine
// on this manager's object that resumes each frame until the exchange is over.
// It never retries by itself; callers read StatusCode and Response.
//
// The header values (the access token among them) are never logged.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "remote/HttpReqInfo.h"

namespace ServerFramework::NetHelper {

class WebRequestHelper : public GameFrameWork::MonoSingleton<WebRequestHelper> {
  public:
    // Fills the headers: content type, user agent, the access token (read once here).
    void Init() override;

    // Starts RequestUrl on this manager's object and returns at once.
    void Request(std::shared_ptr<HttpReqInfo> info, HttpReqCallBack callback);
    // The request routine: sends, resumes every frame until the exchange ends,
    // stores the status (and the body on success), reports a status other than
    // 200, then runs info.RespCallBack and `callback`. Abandoning the routine
    // releases the request.
    engine::Routine RequestUrl(std::shared_ptr<HttpReqInfo> info, HttpReqCallBack callback);

    // The headers every request carries, in order.
    std::vector<std::pair<std::string, std::string>> requestHeader;
};

}  // namespace ServerFramework::NetHelper
