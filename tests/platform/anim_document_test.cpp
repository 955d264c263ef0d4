// Animation documents: every name they use is checked when they load, and a
// mistake is one error naming file and line.
#include <gtest/gtest.h>

#include "platform/anim/animation_document.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace {

// Feeds XML to the animation document parser and checks the resolved document or the error it
// gives, and checks key sampling on a track built by hand. DocProbe is the receiver the XML names:
// event names and argument types are checked against its reflected methods. The last two tests
// load by name from a document root that stays set between calls, so a test that changes it must
// put it back.
class DocProbe : public pw::Component {
    PW_COMPONENT(DocProbe)
public:
    void Purr() {}
    void Sound(int) {}
};

// An event's method attribute is matched against these strings. One method without an argument and
// one taking an int let the tests cover both a needless argument and one of the wrong type.
PW_REFLECT(DocProbe) {
    r.method("Purr", &DocProbe::Purr);
    r.method("Sound", &DocProbe::Sound);
}

// Gives an empty string when the document parses, so a mistake that slips through cannot match an
// expected message. The third argument is the file name that errors quote before the line number.
std::string errorOf(const std::string& xml) {
    std::string error;
    auto doc = pw::anim::parseDocument(xml, "anim/t", "anim/t.xml", error);
    return doc ? "" : error;
}

TEST(AnimDocument, AWellFormedDocumentResolvesItsNames) {
    std::string error;
    // State indices count states only: a is 0 and b is 1, although a clip stands between them.
    // Both next="b" and clip="c" use a name before the element that declares it.
    auto doc = pw::anim::parseDocument(R"(<controller default="b" receivers="DocProbe">
  <parameters><int name="n" value="2"/><trigger name="go"/></parameters>
  <state name="a" clip="c" next="b"><event t="1.5" method="Sound" int="7"/><event t="0.5" method="Purr"/></state>
  <clip name="c"><track path="x/y/" property="localScale" smooth="true">
    <key t="0" v="1 1 1"/><key t="2" v="3 3 3"/></track></clip>
  <state name="b" tag="idle" length="0.5" loop="true"><transition to="a" fade="0.2"><when param="go"/></transition></state>
</controller>)",
                                       "anim/t", "anim/t.xml", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->defaultState, 1);
    const auto& a = doc->states[0];
    EXPECT_FLOAT_EQ(a.length, 2.0f);  // the clip's, though the clip comes later
    EXPECT_EQ(a.next, 1);
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_EQ(a.events[0].method, "Purr");  // sorted by time
    // The Sound event at 1.5 is written first but lands behind Purr at 0.5, and must keep its
    // argument through the sort.
    EXPECT_EQ(a.events[1].arg.asInt(), 7);
    EXPECT_EQ(doc->channels[0].path, "x/y");
    EXPECT_FLOAT_EQ(doc->params[0].initial, 2.0f);
    // smooth keys ease in and out; halfway is still halfway
    const auto& track = doc->clips[0].tracks[0];
    EXPECT_FLOAT_EQ(track.sample(1.0f).x, 2.0f);
    // A straight line from 1 at time 0 to 3 at time 2 gives 1 + 2 * 0.2 = 1.4 at time 0.4, so an
    // eased start has to lie below that.
    EXPECT_LT(track.sample(0.4f).x, 1.4f);
}

// The animator passes the key it found last frame; a stale one (another clip's,
// time gone back, a loop wrapped) must give the very value a fresh search does.
TEST(AnimDocument, AKeyHintNeverChangesTheSampledValue) {
    pw::anim::Track track;
    // Values are worked out from t, so the two keys at 0.5 are equal and the span between them has
    // zero length. Dividing zero by that length would give NaN, which fails any equality check.
    // The squared x gives the other spans different slopes, so sampling from a wrong span shows.
    for (float t : {0.0f, 0.25f, 0.5f, 0.5f, 1.0f, 2.0f})
        track.keys.push_back({t, glm::vec4(t * t, -t, 1, 0)});
    const float times[] = {-1.0f, 0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.7f, 1.0f, 1.5f, 2.0f, 3.0f};
    // Six keys have indices 0 to 5, so 6 is just past the end and 40 far past it, as a hint from a
    // longer clip can be.
    for (unsigned start : {0u, 1u, 3u, 4u, 5u, 6u, 40u}) {
        unsigned hint = start;
        for (float t : times)
            EXPECT_EQ(track.sample(t, hint), track.sample(t)) << "t " << t << " from " << start;
        // Walks back from 3.0 to -1.0 with the same hint variable, so a hint left by a later time
        // meets an earlier one.
        for (int i = 10; i >= 0; --i) EXPECT_EQ(track.sample(times[i], hint), track.sample(times[i]));
    }
}

TEST(AnimDocument, UnknownNamesAndBadValuesAreErrorsWithFileAndLine) {
    const std::string head = "<controller receivers=\"DocProbe\">\n";
    struct Case {
        std::string body;
        std::string expected;  // the error begins with anim/t.xml:LINE
    };
    const std::vector<Case> cases = {
        {"<state name=\"a\" length=\"1\" next=\"zz\"/>", "anim/t.xml:2: next: unknown state \"zz\""},
        {"<state name=\"a\" length=\"1\">\n<event t=\"0.5\" method=\"Hiss\"/></state>",
         "anim/t.xml:3: event method \"Hiss\" is not a method of DocProbe"},
        {"<state name=\"a\" length=\"1\"><event t=\"0.5\" method=\"Purr\" int=\"1\"/></state>",
         "anim/t.xml:2: event method \"Purr\" takes no argument"},
        {"<state name=\"a\" length=\"1\"><event t=\"3\" method=\"Purr\"/></state>",
         "anim/t.xml:2: event time"},
        {"<state name=\"a\" length=\"1\"><event t=\"0\" method=\"Sound\" string=\"loud\"/></state>",
         "anim/t.xml:2: event method \"Sound\" takes int, not the text \"loud\""},
        {"<state name=\"a\" clip=\"walk\"/>", "anim/t.xml:2: unknown clip \"walk\""},
        {"<state name=\"a\"/>", "anim/t.xml:2: state \"a\" needs a length"},
        {"<state name=\"a\" length=\"1\" lenght=\"2\"/>", "anim/t.xml:2: unknown attribute lenght"},
        {"<state name=\"a\" length=\"1\"/>\n<state name=\"a\" length=\"1\"/>",
         "anim/t.xml:3: state \"a\" is declared twice"},
        {"<state name=\"a\" length=\"x\"/>", "anim/t.xml:2: length must be a number"},
        {"<state name=\"a\" length=\"1\" speed=\"inf\"/>", "anim/t.xml:2: speed must be a number"},
        {"<state name=\"a\" length=\"1\">\n<transition to=\"a\"><when param=\"hunger\" "
         "value=\"1\"/></transition></state>",
         "anim/t.xml:3: unknown parameter \"hunger\""},
        {"<state name=\"a\" length=\"1\">\n<transition to=\"b\"/></state>",
         "anim/t.xml:3: transition: unknown state \"b\""},
        {"<clip name=\"c\">\n<track path=\"a\" property=\"rotation\"><key t=\"0\" v=\"0 0 "
         "0\"/></track></clip>"
         "<state name=\"a\" clip=\"c\"/>",
         "anim/t.xml:3: unknown property \"rotation\""},
        {"<clip name=\"c\"><track path=\"a\" property=\"localPosition\">\n<key t=\"1\" v=\"0 "
         "0\"/></track></clip>"
         "<state name=\"a\" clip=\"c\"/>",
         "anim/t.xml:3: v \"0 0\" must be three numbers"},
        {"<clip name=\"c\"><track path=\"a\" property=\"localScale\"><key t=\"1\" v=\"1 nan "
         "1\"/></track></clip>"
         "<state name=\"a\" clip=\"c\"/>",
         "anim/t.xml:2: v \"1 nan 1\" must be three numbers"},
        {"<clip name=\"c\"><track path=\"a\" property=\"color\"><key t=\"1\" v=\"#fff\"/></track></clip>"
         "<state name=\"a\" clip=\"c\"/>",
         "anim/t.xml:2: v \"#fff\" must be #rrggbb[aa] or four numbers"},
        {"<state name=\"a\" length=\"1\" loop=\"true\" next=\"a\"/>",
         "anim/t.xml:2: a looping state never ends"},
        {"<dance/>", "anim/t.xml:2: unknown element <dance>"},
        {"<clip name=\"c\"/><state name=\"a\" clip=\"c\" length=\"1\">\n<clip/></state>",
         "anim/t.xml:3: a state takes a clip attribute or a <clip> inside, not both"},
        {"<state name=\"a\" length=\"1\">\n<clip name=\"x\"/></state>",
         "anim/t.xml:3: unknown attribute name on <clip>"},
        {"<state name=\"a\" length=\"1\">\n<event t=\"0\"></state>", "anim/t.xml:3: not well-formed XML"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(head + c.body + "\n</controller>\n");
        // With position 0, rfind can match only at the start, which makes this a prefix test:
        // "event time" leaves the rest of its message free, and an empty error gives npos and
        // fails.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "for " << c.body << "\n got: " << error;
    }
    EXPECT_EQ(errorOf("<controller receivers=\"Nobody\"><state name=\"a\" length=\"1\"/></controller>"),
              "anim/t.xml:1: receivers: unknown component type \"Nobody\"");
    EXPECT_EQ(errorOf("<controller><state name=\"a\" length=\"1\"><event t=\"0\" method=\"Purr\"/></state>"
                      "</controller>"),
              "anim/t.xml:1: event \"Purr\": the controller declares no receivers");
}

TEST(AnimDocument, LoadingByNameReportsMissingFilesAndStaysInsideTheFolder) {
    pw::anim::setDocumentRoot(PAWHOUSE_TEST_DATA);
    std::string error;
    EXPECT_FALSE(pw::anim::loadDocument("anim/nothing", &error));
    EXPECT_NE(error.find("no animation document \"anim/nothing\""), std::string::npos) << error;
    EXPECT_FALSE(pw::anim::loadDocument("../data/anim/model", &error));
    EXPECT_NE(error.find("bad animation document name"), std::string::npos) << error;
    // The root outlives this test, and the next one loads the sample without setting it. The
    // checks above are EXPECTs, so a failed one still reaches this line.
    pw::anim::setDocumentRoot(PAWHOUSE_ASSET_DIR);
}

TEST(AnimDocument, TheShippedSampleLoads) {
    std::string error;
    EXPECT_TRUE(pw::anim::loadDocument("anim/sample", &error)) << error;
}

}  // namespace
