#pragma once
// The bridge to the host activity: outgoing calls by method name with string
// arguments, incoming messages (a method name and one string) queued and handed
// to the game on the main thread before the next frame's updates, in arrival
// order. The wire contract a phone host speaks is in docs/host-bridge.md.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pw {

class World;

struct HostCall {
    std::string method;
    std::vector<std::string> args;
};

struct HostMessage {
    std::string method;
    std::string arg;
};

class Host {
public:
    virtual ~Host() = default;
    // Never blocks and returns nothing: any answer comes later as a message.
    virtual void call(const std::string& method, const std::vector<std::string>& args) = 0;
    // "null", "desktop" or "recording" (logs and the driver name it).
    virtual std::string kind() const = 0;
};

// Accepts every call and answers nothing: a platform without a host.
std::unique_ptr<Host> makeNullHost();

// What a desktop can do itself: no advertisements (a video offer is refused so
// the game says so), photos copied into the user's pictures folder under
// "Pawhouse", the back key and quit end the app; every other call is logged and
// left unanswered, so nothing is paid for what did not happen.
// `picturesDir` empty: the XDG pictures folder (user-dirs.dirs, else ~/Pictures).
std::unique_ptr<Host> makeDesktopHost(std::string picturesDir = {});
// The folder the desktop host copies photos into (created on demand by the copy).
std::string desktopPicturesFolder(const std::string& picturesDir = {});

// The test host: records every call and answers as its script says.
class RecordingHost : public Host {
public:
    void call(const std::string& method, const std::vector<std::string>& args) override;
    std::string kind() const override { return "recording"; }
    std::vector<HostCall> takeCalls();
    const std::vector<HostCall>& calls() const { return calls_; }

    // From now on each call of `onCall` is answered with the message `reply`;
    // its argument is `arg`, or the call's first argument when there is none.
    // An empty `reply` removes the answers to `onCall`.
    void answer(const std::string& onCall, const std::string& reply, std::optional<std::string> arg = {});
    void clearAnswers() { script_.clear(); }

private:
    struct Answer {
        std::string onCall;
        std::string reply;
        std::optional<std::string> arg;
    };
    std::vector<HostCall> calls_;
    std::vector<Answer> script_;
};

// The process-wide bridge (the null host until one is set).
Host& host();
void setHost(std::unique_ptr<Host> host);
void callHost(const std::string& method, const std::vector<std::string>& args = {});

// Incoming messages: queued from anywhere, delivered by the world's Host phase
// to the receiver (the game sets it: it finds "GamePay" and calls the method).
void postHostMessage(const std::string& method, const std::string& arg);
void setHostMessageReceiver(std::function<void(World&, const HostMessage&)> receiver);
// Delivers the queued messages now (the world's Host phase calls this).
void deliverHostMessages(World& world);
// Drops what is queued (a test starting afresh).
void discardHostMessages();

}  // namespace pw
