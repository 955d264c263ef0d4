#pragma once
// The bridge to the host activity: outgoing calls by method name with string
// arguments, incoming messages (a method name and one string) queued and handed
// to the game on the main thread before the next frame's updates.
#include <functional>
#include <memory>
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
    virtual void call(const std::string& method, const std::vector<std::string>& args) = 0;
    // What a desktop can answer itself (saving a photo into a gallery folder ...).
    virtual std::string kind() const = 0;
};

// The desktop host logs every call and answers nothing; the recording host (tests,
// automation) keeps the calls for reading.
std::unique_ptr<Host> makeDesktopHost();
class RecordingHost : public Host {
public:
    void call(const std::string& method, const std::vector<std::string>& args) override;
    std::string kind() const override { return "recording"; }
    std::vector<HostCall> takeCalls();
    const std::vector<HostCall>& calls() const { return calls_; }

private:
    std::vector<HostCall> calls_;
};

// The process-wide bridge.
Host& host();
void setHost(std::unique_ptr<Host> host);
void callHost(const std::string& method, const std::vector<std::string>& args = {});

// Incoming messages: queued from anywhere, delivered by the world's Host phase
// to the receiver (the game sets it: it finds "GamePay" and calls the method).
void postHostMessage(const std::string& method, const std::string& arg);
void setHostMessageReceiver(std::function<void(World&, const HostMessage&)> receiver);
// Delivers the queued messages now (the world's Host phase calls this).
void deliverHostMessages(World& world);

}  // namespace pw
