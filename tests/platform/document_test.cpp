/*
 * Loads scene and resource documents into a pw::World and checks what gets built, what is refused
 * and which error comes back. A probe component registered for reflection receives attribute
 * values, references and button bindings, so a test can read back what the loader did with the
 * text. The fixture holds the world and the captured log lines. Each test first installs a
 * document root, either the shared fixtures or a temporary folder it writes itself, and then loads
 * a scene by name; a failed load is judged by its error text and by what is still in the world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "support/log_expect.h"

namespace {

// A target for the loader with one field for each kind of value under test: a number, a string, an
// object reference, a component reference and a list of strings. The methods leave a trace in hits
// and notes, which shows that a binding ran and with which argument.
class SceneProbe : public pw::Component {
    PW_COMPONENT(SceneProbe)
public:
    int count = 0;
    std::string label;
    pw::GameObject* target = nullptr;
    pw::Image* bar = nullptr;
    std::vector<std::string> names;
    // Not registered below, so no attribute can set it. A value other than zero is therefore proof
    // that Hit or HitBy was called.
    int hits = 0;
    std::vector<std::string> notes;
    void Hit() { ++hits; }
    void HitBy(int n) { hits += n; }
    void Note(std::string s) { notes.push_back(std::move(s)); }
};

// The strings here are the names that documents use, as attributes and after the dot in a binding.
// A name that is missing from this list is an error to the loader, as the cases UnknownMethod and
// OverrideOfAnUnknownField expect.
PW_REFLECT(SceneProbe) {
    r.field("count", &SceneProbe::count);
    r.field("label", &SceneProbe::label);
    r.field("target", &SceneProbe::target);
    r.field("bar", &SceneProbe::bar);
    r.field("names", &SceneProbe::names);
    r.method("Hit", &SceneProbe::Hit);
    r.method("HitBy", &SceneProbe::HitBy);
    r.method("Note", &SceneProbe::Note);
}

namespace fs = std::filesystem;

// Gives each test a fresh world and a copy of the log lines. Installing documents is left to the
// test, because several of them need a root of their own.
struct DocumentTest : ::testing::Test {
    pw::World world;
    std::vector<std::string> log;
    // The listener captures this fixture, so TearDown has to unset it before the fixture is
    // destroyed; a later log line would otherwise write into a dead vector.
    void SetUp() override {
        pw::log::setListener([this](pw::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { pw::log::setListener(nullptr); }
    void useFixtures() { pw::document::install(world, std::string(PAWHOUSE_TEST_DATA) + "/documents"); }
};

TEST_F(DocumentTest, HouseSceneBuildsHierarchyFieldsReferencesAndBindings) {
    useFixtures();
    ASSERT_TRUE(world.loadSceneNow("house"));
    auto* data = world.find("GameData")->getComponent<SceneProbe>();
    pw::GameObject* eat = world.find("Canvas/MainUI/eat");
    ASSERT_TRUE(data && eat);
    EXPECT_EQ(data->count, 7);
    EXPECT_EQ(data->target, eat);  // a reference to an object built later in the file
    // The field holds a component while the document names an object, so the loader has to look up
    // the Image on that object. WrongComponent below covers the object that has none.
    EXPECT_EQ(data->bar, world.find("Canvas/MainUI/eat/fill")->getComponent<pw::Image>());
    EXPECT_EQ(data->names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(eat->tag, "NeedBar");
    EXPECT_EQ(world.find("Canvas")->layer, 5);
    // The object is found although its own active flag is off, so a path lookup does not skip
    // inactive objects.
    EXPECT_FALSE(world.find("Canvas/MainUI/eat/fill")->activeSelf());

    auto* image = eat->getComponent<pw::Image>();
    EXPECT_EQ(image->sprite, "State/white");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->type, pw::ImageType::Filled);
    // Alpha is a byte scaled to the range 0 to 1: 128 / 255 is about 0.502, hence a tolerance
    // instead of an exact comparison.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3);
    pw::ui::ScreenRect r;
    ASSERT_TRUE(pw::ui::screenRect(*eat, r));
    EXPECT_NEAR(r.center().x, 200, 1e-3);
    EXPECT_NEAR(r.center().y, 80, 1e-3);
    EXPECT_NEAR(r.size().x, 300, 1e-3);

    // The bindings run inside click(), with no world step before the checks. Hit adds one and
    // HitBy adds its argument, so 4 is the sum over everything this one click called.
    eat->getComponent<pw::Button>()->click();
    EXPECT_EQ(data->hits, 4);
    EXPECT_EQ(eat->getComponent<SceneProbe>()->notes, (std::vector<std::string>{"tap"}));
    // Names with parentheses of their own, arguments with colons.
    pw::GameObject* twin = world.find("Canvas/MainUI/Buy (1)");
    twin->getComponent<pw::Button>()->click();
    EXPECT_EQ(twin->getComponent<SceneProbe>()->notes, (std::vector<std::string>{"a:(b)"}));

    pw::GameObject* sofa = world.find("MainGame/sofa");
    EXPECT_EQ(sofa->transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_NEAR(sofa->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(sofa->getComponent<pw::MeshRenderer>()->mesh, "roundbox");

    // The included resource is built in place, renamed and moved, with its own "./" paths.
    pw::GameObject* kitchen = world.find("MainGame/chufang");
    ASSERT_TRUE(kitchen);
    EXPECT_EQ(kitchen->transform().localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(kitchen->getComponent<SceneProbe>()->target, kitchen->find("bowl"));
    pw::GameObject* tile = kitchen->find("food_item_");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->getComponent<SceneProbe>()->target, tile->find("icon"));
}

// Two copies of one resource under the same parent must be separate objects, and the reference
// inside the second copy must lead to its own child, not to the first copy's.
TEST_F(DocumentTest, ResourcesInstantiateAsFreshCopiesUnderAParent) {
    pwtest::ExpectLogError noDocument("there is no document");
    pwtest::ExpectLogError notResource("is not a resource path");
    useFixtures();
    ASSERT_TRUE(world.loadSceneNow("house"));
    pw::GameObject* content = world.find("Canvas/MainUI");
    pw::GameObject* a = world.instantiate("UI/food_item_", content);
    pw::GameObject* b = world.instantiate("UI/food_item_", content);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Both copies have the same name, so the path picks one by index among them. Counting starts
    // at zero: [0] is a and [1] is b.
    EXPECT_EQ(world.find("Canvas/MainUI/food_item_[1]"), b);
    EXPECT_EQ(b->getComponent<SceneProbe>()->target, b->find("icon"));
    EXPECT_EQ(world.instantiate("UI/nothing_here"), nullptr);
    // The path climbs out of the resources folder to a scene that does exist. It is refused for
    // its form, with a different message from the missing document above.
    EXPECT_EQ(world.instantiate("../scenes/house"), nullptr);
}

// The same scene is loaded twice: first without the object it refers to, which fails, then with
// that object present and kept across loads, which succeeds.
TEST_F(DocumentTest, ReferencesReachObjectsKeptFromEarlierScenes) {
    pwtest::ExpectLogError missingTarget("target: no object at path \"GameMusic/source\"");
    useFixtures();
    ASSERT_TRUE(world.loadSceneNow("house"));
    std::string error;
    EXPECT_FALSE(world.loadSceneNow("next", &error));  // GameMusic does not exist yet
    EXPECT_NE(error.find("GameMusic/source"), std::string::npos);
    pw::GameObject* music = world.createObject("GameMusic");
    pw::GameObject* source = world.createObject("source", music);
    // Marking the parent is enough. The child comes along, and the new scene's reference resolves
    // to that very object.
    world.dontDestroyOnLoad(music);
    ASSERT_TRUE(world.loadSceneNow("next", &error)) << error;
    EXPECT_EQ(world.find("Board")->getComponent<SceneProbe>()->target, source);
}

// Each broken document is refused with one sentence naming file, line and
// element, and the scene that was running goes on.
struct BrokenCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* what;
    const char* body;  // line 2 onwards of the scene
    // A fragment that the error must contain; the rest of the sentence is free to change.
    const char* expect;
    int line;
};

// Adds the parameter to the existing fixture, so the world, the log listener and their cleanup are
// shared with the plain tests.
class BrokenDocumentTest : public DocumentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDocumentTest, IsRefusedAndTheOldSceneStays) {
    pwtest::ExpectLogError refused("cannot load scene \"broken\"");
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Cases in one process reuse the path, which is why the folder is removed at the end.
    fs::path root = fs::temp_directory_path() / ("pw_docs_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "resources");
    // The unnamed stream is destroyed at the end of the statement. That flushes and closes the
    // file before the loader opens it; the writes below rely on the same thing.
    std::ofstream(root / "scenes" / "ok.xml") << "<scene>\n<object name=\"Old\"/>\n</scene>\n";
    std::ofstream(root / "scenes" / "broken.xml") << "<scene>\n" << GetParam().body << "\n</scene>\n";
    // Includes itself on its second line, for the case IncludeCycle.
    std::ofstream(root / "resources" / "loop.xml")
        << "<object name=\"loop\">\n<include resource=\"loop\"/>\n</object>\n";
    // The prefab behind the override cases: it has a SceneProbe and a child named icon, but no
    // Image and no child named nothing.
    std::ofstream(root / "resources" / "slot.xml")
        << "<object name=\"slot\">\n<SceneProbe/>\n<object name=\"icon\"/>\n</object>\n";
    pw::document::install(world, root.string());
    // A scene has to be running first, otherwise there would be nothing to show that the refused
    // load left it alone.
    ASSERT_TRUE(world.loadSceneNow("ok"));

    std::string error;
    EXPECT_FALSE(world.loadSceneNow("broken", &error));
    EXPECT_NE(error.find(GetParam().expect), std::string::npos) << error;
    // Just the extension and the line are compared, so an error located in an included resource
    // would match as well as one in the scene.
    EXPECT_NE(error.find(".xml line " + std::to_string(GetParam().line)), std::string::npos) << error;
    EXPECT_EQ(world.sceneName(), "ok");
    EXPECT_TRUE(world.find("Old"));
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenDocumentTest,
    ::testing::Values(
        BrokenCase{"UnknownType", "<object name=\"a\">\n<Imagee/>\n</object>",
                   "unknown component type Imagee", 3},
        BrokenCase{"UnknownField", "<object name=\"a\">\n<Image fill=\"1\"/>\n</object>",
                   "Image has no field fill", 3},
        BrokenCase{"BadValue", "<object name=\"a\">\n<Image fillMethod=\"diagonal\"/>\n</object>",
                   "<Image>: fillMethod", 3},
        BrokenCase{"BadNumber", "<object name=\"a\">\n<SceneProbe count=\"lots\"/>\n</object>",
                   "expected a number", 3},
        BrokenCase{"UnknownPath", "<object name=\"a\">\n<SceneProbe target=\"Canvas/none\"/>\n</object>",
                   "no object at path \"Canvas/none\"", 3},
        BrokenCase{"WrongComponent", "<object name=\"a\">\n<SceneProbe bar=\"a\"/>\n</object>",
                   "has no Image", 3},
        BrokenCase{"UnknownMethod",
                   "<object name=\"a\">\n<SceneProbe/>\n<Button onClick=\"a:SceneProbe.Miss\"/>\n</object>",
                   "SceneProbe has no method Miss", 4},
        BrokenCase{"MissingTargetComponent",
                   "<object name=\"a\">\n<Button onClick=\"SceneProbe.Hit\"/>\n</object>",
                   "has no SceneProbe", 3},
        BrokenCase{"NoName", "<object>\n</object>", "needs a name", 2},
        BrokenCase{"BadVector", "<object name=\"a\" position=\"1 2\"/>", "position needs three numbers", 2},
        BrokenCase{"NonFiniteVector", "<object name=\"a\" position=\"1e308 nan -inf\"/>",
                   "position needs three numbers", 2},
        BrokenCase{"NonFiniteVectorField",
                   "<object name=\"a\">\n<RectTransform sizeDelta=\"100 inf\"/>\n</object>", "sizeDelta", 3},
        BrokenCase{"NonFiniteNumberField", "<object name=\"a\">\n<SceneProbe count=\"nan\"/>\n</object>",
                   "expected a number", 3},
        BrokenCase{"UnknownAttribute", "<object name=\"a\" colour=\"red\"/>", "unknown attribute colour", 2},
        BrokenCase{"NotWellFormed", "<object name=\"a\">\n<Image>\n</object>", "not well-formed", 4},
        BrokenCase{"MissingResource", "<object name=\"a\">\n<include resource=\"UI/none\"/>\n</object>",
                   "no document", 3},
        BrokenCase{"EscapingResource", "<include resource=\"../scenes/ok\"/>", "not a resource path", 2},
        BrokenCase{"IncludeCycle", "<include resource=\"loop\"/>", "includes itself", 2},
        BrokenCase{"OverrideOfAMissingComponent",
                   "<include resource=\"slot\">\n<Image fillAmount=\"1\"/>\n</include>",
                   "the included slot has no Image to override", 3},
        BrokenCase{"OverrideAtAMissingObject",
                   "<include resource=\"slot\">\n<SceneProbe at=\"nothing\" count=\"1\"/>\n</include>",
                   "has no object at \"nothing\"", 3},
        BrokenCase{"ObjectOverrideWithoutAt", "<include resource=\"slot\">\n<object name=\"x\"/>\n</include>",
                   "names the object it changes", 3},
        BrokenCase{"OverrideOfAnUnknownField",
                   "<include resource=\"slot\">\n<SceneProbe colour=\"red\"/>\n</include>",
                   "SceneProbe has no field colour", 3}),
    [](const auto& info) { return std::string(info.param.what); });

// A prefab included several times, each copy with its own differences: the
// include's child elements set fields of the included root's components (or,
// with at="path", of a descendant's), after the prefab's own values, and
// <object at="path"> changes a descendant's name or state.
TEST_F(DocumentTest, IncludesOverrideFieldsOfTheIncludedComponents) {
    fs::path root = fs::temp_directory_path() / ("pw_overrides_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "resources");
    // The values every copy starts from: count 1, label "base" and a target inside the copy
    // itself. The two children carry labels of their own, so an override that lands on the wrong
    // object shows up.
    std::ofstream(root / "resources" / "slot.xml") << R"(<object name="slot">
  <SceneProbe count="1" label="base" target="./icon"/>
  <object name="icon"><SceneProbe label="icon"/></object>
  <object name="mark"><SceneProbe label="mark"/></object>
</object>
)";
    // The first include changes nothing but the name and serves as the control. In the second,
    // mark is renamed to badge and the next element already addresses it as badge, so the rename
    // must have taken effect before that path is looked up. Swapping the two elements would change
    // what the test asks for.
    std::ofstream(root / "scenes" / "shop.xml") << R"(<scene>
  <object name="Shop">
    <include resource="slot" name="plain"/>
    <include resource="slot" name="second" position="1 2 3">
      <SceneProbe count="2" target="Shop/plain"/>
      <object at="mark" name="badge" active="false"/>
      <SceneProbe at="badge" label="second badge"/>
    </include>
  </object>
</scene>
)";
    pw::document::install(world, root.string());
    ASSERT_TRUE(world.loadSceneNow("shop"));
    auto* plain = world.find("Shop/plain")->getComponent<SceneProbe>();
    auto* second = world.find("Shop/second")->getComponent<SceneProbe>();
    EXPECT_EQ(plain->count, 1);
    EXPECT_EQ(plain->target, world.find("Shop/plain/icon")) << "./ is the included copy's own root";
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(second->label, "base") << "a field not overridden keeps the prefab's value";
    EXPECT_EQ(second->target, world.find("Shop/plain"));
    pw::GameObject* badge = world.find("Shop/second/badge");
    ASSERT_TRUE(badge) << "<object at=...> renames the copy's child";
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(badge->getComponent<SceneProbe>()->label, "second badge");
    EXPECT_EQ(world.find("Shop/plain/icon")->getComponent<SceneProbe>()->label, "icon");
    EXPECT_EQ(world.find("Shop/second")->transform().localPosition(), glm::vec3(1, 2, 3));
    fs::remove_all(root);
}

// Damaged copies of a good scene (cut short, bytes changed) and absurd nesting
// load or are refused with a located error; none crashes.
TEST_F(DocumentTest, DamagedDocumentsNeverCrash) {
    pwtest::ExpectLogError damaged("cannot load scene \"damaged\"");
    fs::path root = fs::temp_directory_path() / ("pw_docs_damaged_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // The good scene includes resources, so they have to exist under the temporary root too.
    // Otherwise each attempt would fail on a missing document and the damage itself would go
    // untested.
    fs::copy(std::string(PAWHOUSE_TEST_DATA) + "/documents/resources", root / "resources",
             fs::copy_options::recursive);
    std::ifstream in(std::string(PAWHOUSE_TEST_DATA) + "/documents/scenes/house.xml");
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pw::document::install(world, root.string());
    // Both outcomes are accepted, since some damage leaves a valid document. What is demanded of a
    // refusal is that its error names a line.
    auto attempt = [&](const std::string& text) {
        std::ofstream(root / "scenes" / "damaged.xml", std::ios::trunc) << text;
        std::string error;
        if (!world.loadSceneNow("damaged", &error)) {
            EXPECT_NE(error.find(" line "), std::string::npos) << error;
        }
    };
    // Tries the lengths 0, 7, 14 and so on, so the empty file comes first.
    for (std::size_t cut = 0; cut < good.size(); cut += 7) attempt(good.substr(0, cut));
    // Characters that mean something in markup, colours, paths or bindings, plus a zero byte and a
    // plain letter. Each is one byte, so sizeof gives their number, 12.
    const char junk[] = {'<', '>', '"', '/', '=', '#', ';', ':', '(', '[', '\0', 'x'};
    for (std::size_t at = 0; at < good.size(); at += 5) {
        std::string text = good;
        // Positions advance by 5 and the index wraps at 12. The picks run 0, 5, 10, 3, 8 and so
        // on, and because 5 and 12 share no factor, all twelve characters come up in turn.
        text[at] = junk[at % sizeof(junk)];
        attempt(text);
    }
    // Well-formed but 5000 objects deep, so the refusal has to come from the depth limit. The
    // closing scene tag is added at each use.
    std::string deep = "<scene>";
    for (int i = 0; i < 5000; ++i) deep += "<object name=\"n\">";
    for (int i = 0; i < 5000; ++i) deep += "</object>";
    attempt(deep + "</scene>");
    std::string error;
    // Written and loaded once more because attempt() keeps its error to itself, and here the
    // message must name the limit of 200.
    std::ofstream(root / "scenes" / "damaged.xml", std::ios::trunc) << deep << "</scene>";
    EXPECT_FALSE(world.loadSceneNow("damaged", &error));
    EXPECT_NE(error.find("deeper than 200"), std::string::npos) << error;
    fs::remove_all(root);
}

// The button outlives the object that its binding names. A click must then return normally and
// report the binding in the log.
TEST_F(DocumentTest, BindingsWhoseTargetWentAwayLogOneLine) {
    useFixtures();
    ASSERT_TRUE(world.loadSceneNow("house"));
    auto* button = world.find("Canvas/MainUI/eat")->getComponent<pw::Button>();
    world.destroy(world.find("GameData"));
    world.step(1 / 60.0);
    // Drops the lines from loading and destroying, so that log[0] below can come from nothing but
    // the click.
    log.clear();
    button->click();
    ASSERT_GE(log.size(), 1u);
    EXPECT_NE(log[0].find("GameData:SceneProbe.Hit"), std::string::npos);
}

}  // namespace
