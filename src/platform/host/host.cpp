/*
 * Holds the process-wide host, the queue of incoming messages and their receiver, each in a
 * function-local static made on first use. Calls go straight to the current host, while answers
 * are only queued until deliverHostMessages() passes them on, so a host may answer from inside
 * call().
 */
#include "platform/host/host.h"

#include <deque>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace pw {
namespace {

class NullHost : public Host {
public:
    void call(const std::string&, const std::vector<std::string>&) override {}
    std::string kind() const override { return "null"; }
};

// Starts with the null host and setHost() never stores null, so host() can dereference it
// unchecked.
std::unique_ptr<Host>& hostSlot() {
    static std::unique_ptr<Host> h = makeNullHost();
    return h;
}

std::deque<HostMessage>& inbox() {
    static std::deque<HostMessage> q;
    return q;
}

std::function<void(World&, const HostMessage&)>& receiver() {
    static std::function<void(World&, const HostMessage&)> r;
    return r;
}

// Delivers queued messages in the world's Host phase.
class HostService : public Service {
public:
    explicit HostService(World&) {}
    void onPhase(World& world, Phase phase) override {
        if (phase == Phase::Host) deliverHostMessages(world);
    }
};

}  // namespace

std::unique_ptr<Host> makeNullHost() {
    return std::make_unique<NullHost>();
}

void RecordingHost::call(const std::string& method, const std::vector<std::string>& args) {
    calls_.push_back({method, args});
    // answer() keeps at most one entry per method, so a call gets one reply at most. Posting only
    // queues, so no receiver can change script_ during this loop.
    for (const Answer& a : script_)
        if (a.onCall == method) postHostMessage(a.reply, a.arg ? *a.arg : (args.empty() ? "" : args.front()));
}

void RecordingHost::answer(const std::string& onCall, const std::string& reply,
                           std::optional<std::string> arg) {
    // Removing first makes a new answer replace the old one, and makes an empty reply a plain
    // removal.
    std::erase_if(script_, [&](const Answer& a) { return a.onCall == onCall; });
    if (!reply.empty()) script_.push_back({onCall, reply, std::move(arg)});
}

std::vector<HostCall> RecordingHost::takeCalls() {
    std::vector<HostCall> out;
    out.swap(calls_);
    return out;
}

Host& host() {
    return *hostSlot();
}
void setHost(std::unique_ptr<Host> h) {
    hostSlot() = h ? std::move(h) : makeNullHost();
}
void callHost(const std::string& method, const std::vector<std::string>& args) {
    host().call(method, args);
}

void postHostMessage(const std::string& method, const std::string& arg) {
    inbox().push_back({method, arg});
    // Asks the world for the service whose Host phase empties the queue. With no current world the
    // message simply waits in the inbox.
    if (World* w = World::current()) w->service<HostService>();
}

void setHostMessageReceiver(std::function<void(World&, const HostMessage&)> r) {
    receiver() = std::move(r);
}

void deliverHostMessages(World& world) {
    auto& q = inbox();
    // Messages the receiver posts while it runs are delivered in this same call. Each is moved out
    // and popped before the receiver sees it, so changes to the queue cannot disturb it.
    while (!q.empty()) {
        HostMessage m = std::move(q.front());
        q.pop_front();
        if (receiver())
            receiver()(world, m);
        else
            PW_WARN("host message %s(%s) arrived with no receiver", m.method.c_str(), m.arg.c_str());
    }
}

void discardHostMessages() {
    inbox().clear();
}

}  // namespace pw
