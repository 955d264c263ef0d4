#pragma once
// An animation document (assets/anim/NAME.xml), parsed and checked: the states of
// one animator, its parameters and transitions, the clips the states play, and
// the events marked in them. Every name the document uses is resolved here, so a
// typo is an error naming file and line when the document loads, not a silent
// no-op while the game runs. Object paths of tracks are relative to the
// animator's object and are resolved when an animator binds the document.
// The format is described in docs/animation.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/value.h"

namespace pw {

class TypeInfo;
struct MethodInfo;

namespace anim {

// What a track drives on its object.
enum class Property { LocalPosition, LocalEuler, LocalScale, Color };

struct Key {
    float time = 0;
    glm::vec4 value{0.0f};
};

// One animated value: an object path below the animator's object and a
// property of it. Tracks of all clips that drive the same value share a channel.
struct Channel {
    std::string path;  // "" is the animator's own object
    Property property = Property::LocalPosition;
    int line = 0;
};

struct Track {
    int channel = 0;
    bool smooth = false;  // eased between keys instead of linear
    std::vector<Key> keys;
    glm::vec4 sample(float time) const;
    // The same, starting from the key found last time (hint, updated): a clip
    // played forward finds its key at once, inline.
    glm::vec4 sample(float time, unsigned& hint) const {
        if (hint > 0 && hint < keys.size() && keys[hint - 1].time <= time && time < keys[hint].time &&
            time > keys.front().time)
            return between(keys[hint - 1], keys[hint], time);
        return search(time, hint);
    }

private:
    glm::vec4 search(float time, unsigned& hint) const;
    glm::vec4 between(const Key& a, const Key& b, float time) const {
        const float span = b.time - a.time;
        float u = span > 0 ? (time - a.time) / span : 1.0f;
        if (smooth) u = u * u * (3.0f - 2.0f * u);
        return a.value + (b.value - a.value) * u;
    }
};

struct Clip {
    std::string name;
    float length = 0;  // seconds
    std::vector<Track> tracks;
    int line = 0;
};

struct Event {
    float time = 0;  // seconds from the start of the state
    std::string method;
    Value arg;  // none, int, float or string
    int line = 0;
};

enum class ParamKind { Int, Float, Bool, Trigger };

struct Param {
    std::string name;
    ParamKind kind = ParamKind::Float;
    float initial = 0;
};

enum class Compare { Equal, NotEqual, Greater, Less, GreaterOrEqual, LessOrEqual, IsSet };

struct Condition {
    int param = 0;
    Compare compare = Compare::IsSet;
    float value = 0;
};

struct Transition {
    int to = 0;
    float fade = 0;       // seconds
    float exitTime = -1;  // normalized time of the pass it waits for; < 0 none
    std::vector<Condition> conditions;
    int line = 0;
};

struct State {
    std::string name;
    std::string tag;
    int clip = -1;
    float length = 0;  // seconds; the clip is stretched to fit
    bool loop = false;
    int next = -1;  // played when a non-looping state reaches its end
    float nextFade = 0;
    float speed = 1;
    std::vector<Event> events;  // by time, document order among equal times
    std::vector<Transition> transitions;
    int line = 0;
};

struct Document {
    std::string name;  // "anim/cat"
    std::string file;  // as shown in errors
    std::vector<const TypeInfo*> receivers;
    std::vector<Param> params;
    std::vector<Channel> channels;
    std::vector<Clip> clips;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    int defaultState = 0;

    int findState(std::string_view state) const;
    int findParam(std::string_view param) const;
};

// Parses a document from XML text. On failure returns null and sets error to one
// sentence beginning "FILE:LINE:".
std::unique_ptr<Document> parseDocument(std::string_view xml, const std::string& name,
                                        const std::string& file, std::string& error);

// The document of a controller name ("anim/cat" reads ROOT/anim/cat.xml), parsed
// once per process. Null when it cannot be read or is malformed, with the reason
// in error (the caller logs it, naming the object that wanted it).
std::shared_ptr<const Document> loadDocument(std::string_view name, std::string* error = nullptr);
// Where documents are read from (the asset folder by default).
void setDocumentRoot(const std::string& root);
// Installs a document from text under a name (tests, generated content); replaces
// any earlier one. Returns false with the error logged when it is malformed.
bool registerDocument(const std::string& name, std::string_view xml, std::string* error = nullptr);
// Forgets every loaded document; animators keep the ones they hold.
void clearDocuments();

}  // namespace anim
}  // namespace pw
