/*
 * Turns animation controller XML into Documents, samples their tracks and caches the results by
 * name. The parser first declares parameters, clips and states, then fills in clips, states and
 * transitions, so references become indexes whatever order the XML uses. The first problem throws
 * a ParseError carrying file and line, which parseDocument turns into an error text and a null
 * result. loadDocument and registerDocument share one library of entries, which keeps failures as
 * well as parsed documents until it is cleared.
 */
#include "platform/anim/animation_document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "platform/log/log.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/reflect.h"

namespace pw::anim {

glm::vec4 Track::sample(float time) const {
    unsigned hint = 0;
    return search(time, hint);
}

// Times outside the keys hold the first or last value, and a track without keys gives zeros. The
// two end checks also guarantee that the search below finds a key with a neighbour on its left.
// hint is written only when the time lies strictly between the ends; otherwise the caller's value
// stays.
glm::vec4 Track::search(float time, unsigned& hint) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after time; keys are few, and sorted.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // With keys at 0, 1 and 3, time 2 gives index 2 and blends keys 1 and 2. If two inner keys
    // share a time, sampling exactly there starts from the later one, so a pair of equal times
    // makes a jump.
    hint = static_cast<unsigned>(next - keys.begin());
    return between(*(next - 1), *next, time);
}

// Gives the index of the exact, case-sensitive name, or -1. The parser refuses duplicate state
// names, so the first match is the only one in a parsed document.
int Document::findState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int Document::findParam(std::string_view param) const {
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].name == param) return static_cast<int>(i);
    return -1;
}

namespace {

// Thrown inside the parser only, caught in parseDocument: one message, one place.
struct ParseError {
    std::string message;
};

// Reads one document per object: run moves doc_ out at the end and does not reset inlineClips_.
// xml_ is only a view, so the text must outlive the parser. The constructor records where each
// newline stands, for turning offsets into line numbers later.
class Parser {
public:
    Parser(std::string_view xml, std::string file) : xml_(xml), file_(std::move(file)) {
        for (std::size_t i = 0; i < xml_.size(); ++i)
            if (xml_[i] == '\n') newlines_.push_back(i);
    }

    std::unique_ptr<Document> run(const std::string& name) {
        pugi::xml_document xml;
        const auto result =
            xml.load_buffer(xml_.data(), xml_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) fail(lineAt(result.offset), std::string("not well-formed XML: ") + result.description());
        pugi::xml_node root = xml.document_element();
        if (std::strcmp(root.name(), "controller") != 0)
            fail(root, "the root element must be <controller>, not <" + std::string(root.name()) + ">");
        allow(root, {"name", "default", "receivers"});

        doc_ = std::make_unique<Document>();
        doc_->name = name;
        doc_->file = file_;
        readReceivers(root);

        // Names first, so references may point forward.
        std::vector<pugi::xml_node> clipNodes, stateNodes, anyNodes;
        for (pugi::xml_node n : root.children()) {
            // Text between elements also turns up among the children; it is skipped here and in
            // the loops below.
            if (n.type() != pugi::node_element) continue;
            const std::string_view tag = n.name();
            if (tag == "parameters") {
                // Parameters are read in full during this first pass, so a transition may name one
                // whose block comes after the state.
                readParameters(n);
            } else if (tag == "clip") {
                // Each declareClip is paired with one push to clipNodes, which keeps node i and
                // clip i matched for the second pass. States follow the same rule.
                declareClip(n, required(n, "name"));
                clipNodes.push_back(n);
            } else if (tag == "state") {
                declareState(n);
                stateNodes.push_back(n);
                // A clip written inside its state belongs to that state alone.
                if (pugi::xml_node inner = n.child("clip")) {
                    if (n.attribute("clip"))
                        fail(inner, "a state takes a clip attribute or a <clip> inside, not both");
                    // Recorded between the two declarations: the state is already in its list, its
                    // clip not yet. For a third state after two clips this stores the pair 2, 2.
                    inlineClips_.emplace_back(doc_->states.size() - 1, doc_->clips.size());
                    // The empty name exempts this clip from the duplicate check and makes readClip
                    // refuse a name attribute on it.
                    declareClip(inner, "");
                    clipNodes.push_back(inner);
                }
            } else if (tag == "any") {
                anyNodes.push_back(n);
            } else {
                fail(n, "unknown element <" + std::string(tag) + ">");
            }
        }
        if (doc_->states.empty()) fail(root, "the controller has no <state>");

        // Clips before states: a state's length defaults to its clip's.
        for (std::size_t i = 0; i < clipNodes.size(); ++i) readClip(clipNodes[i], doc_->clips[i]);
        // Both lists have stopped growing by now. That matters because readState holds a reference
        // into states and works out its own index from that address.
        for (std::size_t i = 0; i < stateNodes.size(); ++i) readState(stateNodes[i], doc_->states[i]);
        // Several <any> blocks are allowed; their transitions join one list in document order.
        for (pugi::xml_node n : anyNodes) {
            allow(n, {});
            for (pugi::xml_node t : n.children()) {
                if (t.type() != pugi::node_element) continue;
                if (std::strcmp(t.name(), "transition") != 0)
                    fail(t, "unknown element <" + std::string(t.name()) + "> in <any>");
                doc_->anyStateTransitions.push_back(readTransition(t));
            }
        }
        // Resolved after all states are declared. Without the attribute, defaultState keeps the
        // value a new Document has.
        if (pugi::xml_attribute d = root.attribute("default"))
            doc_->defaultState = stateRef(root, d.value(), "default");
        return std::move(doc_);
    }

private:
    // The message reads like "cat.xml:12: what went wrong". As fail never returns, functions such
    // as flag can end in it without a return value.
    [[noreturn]] void fail(int line, const std::string& what) {
        throw ParseError{file_ + ":" + std::to_string(line) + ": " + what};
    }
    [[noreturn]] void fail(pugi::xml_node node, const std::string& what) { fail(lineOf(node), what); }

    int lineAt(std::ptrdiff_t offset) const {
        const auto it =
            std::lower_bound(newlines_.begin(), newlines_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - newlines_.begin()) + 1;
    }
    int lineOf(pugi::xml_node node) const { return lineAt(node.offset_debug()); }

    // Unknown attributes are typos ("lenght"): refuse them rather than ignore them.
    void allow(pugi::xml_node node, std::initializer_list<const char*> names) {
        for (pugi::xml_attribute a : node.attributes()) {
            bool known = false;
            for (const char* n : names) known = known || std::strcmp(a.name(), n) == 0;
            if (!known)
                fail(node, "unknown attribute " + std::string(a.name()) + " on <" + node.name() + ">");
        }
    }

    // An attribute that is present but empty counts as missing, so names taken through here are
    // never empty.
    std::string required(pugi::xml_node node, const char* attr) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a || !*a.value()) fail(node, "<" + std::string(node.name()) + "> needs " + attr);
        return a.value();
    }

    // Only an absent attribute gives the fallback; bad text is an error. Callers pass -1 as
    // fallback to notice a missing time. The limit of 1e9 keeps the later casts to long long in
    // range. The result is a float, so whole numbers above 16777216 may be rounded.
    float number(pugi::xml_node node, const char* attr, float fallback) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return fallback;
        double d;
        if (!codec::parseNumber(a.value(), d) || !std::isfinite(d) || std::fabs(d) > 1e9)
            fail(node, std::string(attr) + " must be a number, not \"" + a.value() + "\"");
        return static_cast<float>(d);
    }

    // Accepts just these four spellings; "True" or "yes" is an error and does not fall back.
    bool flag(pugi::xml_node node, const char* attr, bool fallback) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return fallback;
        const std::string_view v = a.value();
        if (v == "true" || v == "1") return true;
        if (v == "false" || v == "0") return false;
        fail(node, std::string(attr) + " must be true or false, not \"" + a.value() + "\"");
    }

    int stateRef(pugi::xml_node node, std::string_view name, const char* what) {
        const int s = doc_->findState(name);
        if (s < 0) fail(node, std::string(what) + ": unknown state \"" + std::string(name) + "\"");
        return s;
    }

    // Semicolons and white space both separate names, so "A;B C" lists three types. They must be
    // known to reflection before parsing. Their order counts, because readEvent takes a method
    // from the first type that has it. An absent list is fine as long as no state has events.
    void readReceivers(pugi::xml_node root) {
        std::string list = root.attribute("receivers").value();
        std::replace(list.begin(), list.end(), ';', ' ');
        std::istringstream in(list);
        for (std::string type; in >> type;) {
            const TypeInfo* t = reflect::findType(type);
            if (!t) fail(root, "receivers: unknown component type \"" + type + "\"");
            doc_->receivers.push_back(t);
        }
    }

    void readParameters(pugi::xml_node node) {
        allow(node, {});
        for (pugi::xml_node p : node.children()) {
            if (p.type() != pugi::node_element) continue;
            const std::string_view kind = p.name();
            Param param;
            if (kind == "int")
                param.kind = ParamKind::Int;
            else if (kind == "float")
                param.kind = ParamKind::Float;
            else if (kind == "bool")
                param.kind = ParamKind::Bool;
            else if (kind == "trigger")
                param.kind = ParamKind::Trigger;
            else
                fail(p, "unknown parameter kind <" + std::string(kind) + "> (int, float, bool or trigger)");
            // A trigger has no starting value to set, so a value attribute on one is refused.
            if (param.kind == ParamKind::Trigger)
                allow(p, {"name"});
            else
                allow(p, {"name", "value"});
            param.name = required(p, "name");
            if (doc_->findParam(param.name) >= 0)
                fail(p, "parameter \"" + param.name + "\" is declared twice");
            // Every kind keeps its start value in the same numeric field, a bool as 1 or 0.
            if (param.kind == ParamKind::Bool)
                param.initial = flag(p, "value", false) ? 1.0f : 0.0f;
            else if (param.kind != ParamKind::Trigger)
                param.initial = number(p, "value", 0);
            // Drops the fraction toward zero: 2.7 becomes 2 and -2.7 becomes -2.
            if (param.kind == ParamKind::Int)
                param.initial = static_cast<float>(static_cast<long long>(param.initial));
            doc_->params.push_back(std::move(param));
        }
    }

    // Reserves the clip's place and name only; readClip fills in the tracks and length in the
    // second pass. Named clips must be unique, while any number may be unnamed.
    void declareClip(pugi::xml_node node, std::string name) {
        Clip clip;
        clip.name = std::move(name);
        clip.line = lineOf(node);
        for (const Clip& c : doc_->clips)
            if (!clip.name.empty() && c.name == clip.name)
                fail(node, "clip \"" + clip.name + "\" is declared twice");
        doc_->clips.push_back(std::move(clip));
    }

    void declareState(pugi::xml_node node) {
        State state;
        state.name = required(node, "name");
        state.line = lineOf(node);
        if (doc_->findState(state.name) >= 0) fail(node, "state \"" + state.name + "\" is declared twice");
        doc_->states.push_back(std::move(state));
    }

    // Gives one index for each pair of path and property across the whole document, so two clips
    // that move the same object share a channel. The stored line is that of the first track to use
    // it.
    int channelFor(pugi::xml_node track, const std::string& path, Property property) {
        for (std::size_t i = 0; i < doc_->channels.size(); ++i)
            if (doc_->channels[i].path == path && doc_->channels[i].property == property)
                return static_cast<int>(i);
        doc_->channels.push_back({path, property, lineOf(track)});
        return static_cast<int>(doc_->channels.size() - 1);
    }

    void readClip(pugi::xml_node node, Clip& clip) {
        if (clip.name.empty())
            allow(node, {"length"});
        else
            allow(node, {"name", "length"});
        float last = 0;
        for (pugi::xml_node t : node.children()) {
            if (t.type() != pugi::node_element) continue;
            if (std::strcmp(t.name(), "track") != 0)
                fail(t, "unknown element <" + std::string(t.name()) + "> in <clip>");
            allow(t, {"path", "property", "smooth"});
            // Trailing slashes are cut so that "body/head/" and "body/head" end up on the same
            // channel. A lone "/" becomes the empty path, which is allowed, while "/body" and
            // "a//b" are refused below.
            std::string path = t.attribute("path").value();
            while (!path.empty() && path.back() == '/') path.pop_back();
            if (path.find("//") != std::string::npos || (!path.empty() && path.front() == '/'))
                fail(t, "path \"" + path + "\" has an empty segment");
            const std::string_view prop = t.attribute("property").value();
            Property property;
            if (prop == "localPosition")
                property = Property::LocalPosition;
            else if (prop == "localEuler")
                property = Property::LocalEuler;
            else if (prop == "localScale")
                property = Property::LocalScale;
            else if (prop == "color")
                property = Property::Color;
            else
                fail(t, "unknown property \"" + std::string(prop) +
                            "\" (localPosition, localEuler, localScale or color)");
            Track track;
            track.channel = channelFor(t, path, property);
            track.smooth = flag(t, "smooth", false);
            // Compares channel indexes, so the same path and property are caught even when one
            // path was written with a trailing slash.
            for (const Track& other : clip.tracks)
                if (other.channel == track.channel)
                    fail(t, "clip \"" + clip.name + "\" drives this value twice");
            for (pugi::xml_node k : t.children()) {
                if (k.type() != pugi::node_element) continue;
                if (std::strcmp(k.name(), "key") != 0)
                    fail(k, "unknown element <" + std::string(k.name()) + "> in <track>");
                allow(k, {"t", "v"});
                Key key;
                key.time = number(k, "t", -1);
                if (key.time < 0) fail(k, "<key> needs a time t of 0 or more");
                // Equal times pass, which is how a track can jump from one value to another.
                if (!track.keys.empty() && key.time < track.keys.back().time)
                    fail(k, "keys must be in time order");
                const std::string v = required(k, "v");
                bool ok;
                if (property == Property::Color) {
                    // The colour notation is tried first, then four plain numbers.
                    ok = codec::parseColor(v, key.value) || codec::parseFloats(v, &key.value.x, 4);
                } else {
                    ok = codec::parseFloats(v, &key.value.x, 3);
                }
                for (int c = 0; c < 4; ++c) ok = ok && std::isfinite(key.value[c]);
                if (!ok)
                    fail(k,
                         "v \"" + v + "\" must be " +
                             (property == Property::Color ? "#rrggbb[aa] or four numbers" : "three numbers"));
                last = std::max(last, key.time);
                track.keys.push_back(key);
            }
            if (track.keys.empty()) fail(t, "<track> has no <key>");
            clip.tracks.push_back(std::move(track));
        }
        // Without a length the clip ends at its latest key over all tracks: tracks ending at 0.8
        // and 1.5 give 1.5. A written length may be shorter or longer than that. A clip with no
        // keys gets 0, which is accepted here but leaves its states needing a length of their own.
        clip.length = number(node, "length", last);
        if (clip.length < 0) fail(node, "length must not be negative");
    }

    // state must be an element of doc_->states, and the clips must have been read already. The
    // order inside matters too: the clip settles the default length, and the length must be known
    // before readEvent checks event times against it.
    void readState(pugi::xml_node node, State& state) {
        allow(node, {"name", "tag", "clip", "length", "loop", "next", "nextFade", "speed"});
        state.tag = node.attribute("tag").value();
        if (pugi::xml_attribute c = node.attribute("clip")) {
            for (std::size_t i = 0; i < doc_->clips.size(); ++i)
                if (doc_->clips[i].name == c.value()) state.clip = static_cast<int>(i);
            if (state.clip < 0) fail(node, "unknown clip \"" + std::string(c.value()) + "\"");
        }
        // The state's position in the list, found from its address, picks out its inner clip among
        // the pairs that run stored.
        const std::size_t self = static_cast<std::size_t>(&state - doc_->states.data());
        for (const auto& [s, c] : inlineClips_)
            if (s == self) state.clip = static_cast<int>(c);
        state.length = number(node, "length", state.clip >= 0 ? doc_->clips[state.clip].length : 0);
        if (!(state.length > 0))
            fail(node, "state \"" + state.name + "\" needs a length above 0 (its own or its clip's)");
        state.loop = flag(node, "loop", false);
        if (pugi::xml_attribute n = node.attribute("next")) {
            if (state.loop) fail(node, "a looping state never ends, so it cannot have a next state");
            state.next = stateRef(node, n.value(), "next");
        }
        // A negative fade becomes 0 here, while a negative speed is an error. Speed 0 is accepted.
        state.nextFade = std::max(0.0f, number(node, "nextFade", 0));
        state.speed = number(node, "speed", 1);
        if (state.speed < 0) fail(node, "speed must not be negative");

        for (pugi::xml_node n : node.children()) {
            if (n.type() != pugi::node_element) continue;
            const std::string_view tag = n.name();
            if (tag == "clip") {
                // child returns the first <clip>, so any further one fails. The first needs no
                // work here, as run has already read it.
                if (n != node.child("clip")) fail(n, "a state holds one <clip>");
            } else if (tag == "event")
                state.events.push_back(readEvent(n, state));
            else if (tag == "transition")
                state.transitions.push_back(readTransition(n));
            else
                fail(n, "unknown element <" + std::string(tag) + "> in <state>");
        }
        // Events may be written in any order. The stable sort keeps those with equal times in
        // document order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }

    Event readEvent(pugi::xml_node node, const State& state) {
        allow(node, {"t", "method", "int", "float", "string"});
        Event e;
        e.line = lineOf(node);
        e.time = number(node, "t", -1);
        // The -1 given for a missing t fails this check too. An event exactly at the state's end
        // is allowed: with length 2, t may be 2 but not 2.1.
        if (e.time < 0 || e.time > state.length)
            fail(node,
                 "event time t must lie within the state (0 to " + std::to_string(state.length) + " s)");
        e.method = required(node, "method");
        int args = 0;
        if (pugi::xml_attribute a = node.attribute("int")) {
            // The fraction is cut off, so int="2.9" passes 2.
            e.arg = Value::integer(static_cast<long long>(number(node, "int", 0)));
            ++args;
            (void)a;
        }
        if (node.attribute("float")) {
            e.arg = Value::number(number(node, "float", 0));
            ++args;
        }
        if (pugi::xml_attribute a = node.attribute("string")) {
            e.arg = Value::string(a.value());
            ++args;
        }
        if (args > 1) fail(node, "an event takes at most one argument (int, float or string)");
        if (doc_->receivers.empty())
            fail(node, "event \"" + e.method + "\": the controller declares no receivers");
        const MethodInfo* found = nullptr;
        // The first receiver in the declared order that has the method decides which signature the
        // argument is checked against.
        for (const TypeInfo* t : doc_->receivers)
            if (!found) found = t->findMethod(e.method);
        if (!found) {
            std::string names;
            for (const TypeInfo* t : doc_->receivers) names += (names.empty() ? "" : ", ") + t->name;
            fail(node, "event method \"" + e.method + "\" is not a method of " + names);
        }
        if (found->arity == 0 && args > 0) fail(node, "event method \"" + e.method + "\" takes no argument");
        // An event without an argument is accepted even for a method that takes one; only a given
        // argument is checked.
        if (found->arity == 1 && args > 0) {
            // An event can pass a number or a text; check it fits what the method takes.
            const std::string& type = found->argType;
            const bool numeric = type == "int" || type == "float" || type == "bool";
            double d;
            // Text is allowed for a numeric method if it parses as a number: "5" passes for an
            // int, "abc" does not.
            if (numeric && e.arg.kind == Value::Kind::String && !codec::parseNumber(e.arg.s, d))
                fail(node, "event method \"" + e.method + "\" takes " + type + ", not the text \"" + e.arg.s +
                               "\"");
            // A method taking anything but a number, bool or string cannot be called from an event
            // with an argument. For a string method, a number is let through as well.
            if (!numeric && type != "string")
                fail(node,
                     "event method \"" + e.method + "\" takes " + type + ", which an event cannot pass");
        }
        return e;
    }

    Transition readTransition(pugi::xml_node node) {
        allow(node, {"to", "fade", "exitTime"});
        Transition t;
        t.line = lineOf(node);
        t.to = stateRef(node, required(node, "to"), "transition");
        t.fade = std::max(0.0f, number(node, "fade", 0));
        // Any negative exit time counts as none in the check at the end, so a transition with
        // exitTime -1 still needs a condition.
        t.exitTime = number(node, "exitTime", -1);
        for (pugi::xml_node w : node.children()) {
            if (w.type() != pugi::node_element) continue;
            if (std::strcmp(w.name(), "when") != 0)
                fail(w, "unknown element <" + std::string(w.name()) + "> in <transition>");
            allow(w, {"param", "op", "value"});
            const std::string param = required(w, "param");
            Condition c;
            // The condition keeps the parameter's index, not its name, so the order of params must
            // not change after parsing.
            c.param = doc_->findParam(param);
            if (c.param < 0) fail(w, "unknown parameter \"" + param + "\"");
            const ParamKind kind = doc_->params[c.param].kind;
            const std::string_view op = w.attribute("op").value();
            if (kind == ParamKind::Trigger) {
                if (!op.empty() || w.attribute("value")) fail(w, "a trigger condition takes no op or value");
                c.compare = Compare::IsSet;
            } else if (kind == ParamKind::Bool) {
                if (!op.empty() && op != "eq") fail(w, "a bool condition compares with eq only");
                c.compare = Compare::Equal;
                // The value defaults to true, so <when> with nothing but a bool's name asks for it
                // to be set.
                c.value = flag(w, "value", true) ? 1.0f : 0.0f;
            } else {
                // Built once for all parsers. The keys are views of string literals, which live as
                // long as the program.
                static const std::map<std::string_view, Compare> ops = {
                    {"eq", Compare::Equal}, {"ne", Compare::NotEqual},       {"gt", Compare::Greater},
                    {"lt", Compare::Less},  {"ge", Compare::GreaterOrEqual}, {"le", Compare::LessOrEqual}};
                // A missing op means eq, but the value to compare with must be written out.
                const auto it = ops.find(op.empty() ? std::string_view("eq") : op);
                if (it == ops.end())
                    fail(w, "unknown op \"" + std::string(op) + "\" (eq, ne, gt, lt, ge or le)");
                c.compare = it->second;
                if (!w.attribute("value")) fail(w, "<when> on a number needs a value");
                c.value = number(w, "value", 0);
            }
            t.conditions.push_back(c);
        }
        // Refuses a transition that has nothing to set it off. An exit time of 0 is enough.
        if (t.conditions.empty() && t.exitTime < 0)
            fail(node, "a transition needs a <when> condition or an exitTime");
        return t;
    }

    std::string_view xml_;
    std::string file_;
    std::vector<std::size_t> newlines_;
    std::unique_ptr<Document> doc_;
    std::vector<std::pair<std::size_t, std::size_t>> inlineClips_;  // state, clip
};

// Each entry holds either a document or the text of why there is none. std::less<> lets
// loadDocument search with a string_view without building a string first.
struct Library {
    std::string root = PAWHOUSE_ASSET_DIR;
    struct Entry {
        std::shared_ptr<const Document> doc;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

Library& library() {
    // Made on first use, so it is ready even for calls made while other static objects are being
    // set up.
    static Library lib;
    return lib;
}

}  // namespace

std::unique_ptr<Document> parseDocument(std::string_view xml, const std::string& name,
                                        const std::string& file, std::string& error) {
    // Only ParseError is caught; anything else, such as running out of memory, goes on to the
    // caller. error is left untouched on success.
    try {
        return Parser(xml, file).run(name);
    } catch (const ParseError& e) {
        error = e.message;
        return nullptr;
    }
}

// The first request for a name decides its entry, and later ones get the same answer, failures
// included. A file added or corrected on disk is therefore not noticed until the entries are
// cleared or the name is registered. The shared pointer keeps a document alive for its holders
// after a clear.
std::shared_ptr<const Document> loadDocument(std::string_view name, std::string* error) {
    Library& lib = library();
    auto it = lib.entries.find(name);
    if (it == lib.entries.end()) {
        Library::Entry entry;
        // Subfolders work: "ride/cat" opens "ride/cat.xml" below the root.
        const std::string file = lib.root + "/" + std::string(name) + ".xml";
        // Names stay inside the document folder.
        if (name.empty() || name.find("..") != std::string_view::npos) {
            entry.error = "bad animation document name \"" + std::string(name) + "\"";
        } else if (std::ifstream in(file, std::ios::binary); !in) {
            entry.error = "no animation document \"" + std::string(name) + "\" (" + file + ")";
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            entry.doc = parseDocument(text.str(), std::string(name), file, entry.error);
        }
        it = lib.entries.emplace(std::string(name), std::move(entry)).first;
    }
    // Written on success too, where it becomes empty, so a caller can reuse one string for several
    // loads.
    if (error) *error = it->second.error;
    return it->second.doc;
}

void setDocumentRoot(const std::string& root) {
    library().root = root;
    // Cached results belong to the old folder. Documents added through registerDocument go as well
    // and must be registered again.
    library().entries.clear();
}

// Parses text already in memory and replaces whatever stood under the name. A failed parse also
// replaces an earlier good document, so later loads of that name return null with this error.
// Messages use the name plus ".xml" as the file.
bool registerDocument(const std::string& name, std::string_view xml, std::string* error) {
    Library::Entry entry;
    entry.doc = parseDocument(xml, name, name + ".xml", entry.error);
    if (!entry.doc) PW_ERROR("%s", entry.error.c_str());
    if (error) *error = entry.error;
    // Taken before the entry is moved into the map, since the move empties entry.doc.
    const bool ok = entry.doc != nullptr;
    library().entries[name] = std::move(entry);
    return ok;
}

void clearDocuments() {
    library().entries.clear();
}

}  // namespace pw::anim
