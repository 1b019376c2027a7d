#pragma once
// One web request of the game and its outcome, kept in one record that a
// receiver may send again as it is (same body).

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ServerFramework::NetHelper {

enum class HttpMethodType : unsigned char { GET = 1, PUT = 2, POST = 3, DELETE = 4 };

struct HttpReqInfo;
using HttpReqCallBack = std::function<void(const std::shared_ptr<HttpReqInfo>&)>;

struct HttpReqInfo {
    std::string Url;
    HttpMethodType Method = HttpMethodType::GET;
    std::string JsonContent;  // the body; empty sends none
    std::string Response;     // written only when the exchange succeeded
    int StatusCode = 0;       // 0 when no answer arrived
    HttpReqCallBack RespCallBack;
    int OperationIndex = 0;
    int MsgTypeIndex = 0;  // the caller's message kind
    std::any Callback;     // the caller's own completion, carried untouched
    std::vector<std::any> Parms;
    bool IfQueue = true;
    bool IfSwallowNetErr = false;
    bool IfSwallowLogicErr = false;
    bool IfSwallowFilterMsgErr = false;
    float Timeout = 5;   // seconds, truncated to whole seconds when sent
    int RetryCount = 3;  // how many times a receiver may send the record again
    bool IfSwallowMsgClearErr = true;
    int CurRetryCount = 0;
    float CurTimeout = 0;
    bool IfExecute = false;
};

}  // namespace ServerFramework::NetHelper
