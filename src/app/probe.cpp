#include "app/probe.h"

#include <stdexcept>

namespace pawhouse::app {

PW_REFLECT(AutomationProbe) {
    r.field("events", &AutomationProbe::events);
    r.field("delay", &AutomationProbe::delay);
    r.property("Counter", &AutomationProbe::getCounter, &AutomationProbe::setCounter);
    r.method("Record", &AutomationProbe::Record);
    r.method("Delayed", &AutomationProbe::Delayed);
    r.method("AnimEvent", &AutomationProbe::AnimEvent);
    r.method("Clear", &AutomationProbe::Clear);
    r.method("Count", &AutomationProbe::Count);
    r.method("Fail", &AutomationProbe::Fail);
}

void AutomationProbe::Fail() {
    throw std::runtime_error("the probe was asked to fail");
}

void AutomationProbe::setCounter(int value) {
    counter = value;
    Record("counter=" + std::to_string(value));
}

void AutomationProbe::onMouseDown() {
    Record("tap");
    invoke("Delayed", delay);
}

void AutomationProbe::onApplicationQuit() {
    Record("quit");
}

}  // namespace pawhouse::app
