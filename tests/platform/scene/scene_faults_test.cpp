// Every kind of fault in scene data is refused with its file, place and reason, and nothing of
// the refused scene remains: no object, no handle, no template, no hook run.
#include <gtest/gtest.h>

#include <map>

#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

// Each table row pairs the files of a faulty scene with the DataError expected from loading it,
// and two string builders wrap the part that varies in a fixed scene. The parameterised test loads
// a good scene, records the engine's objects, live handles, hook count and a template, then loads
// the bad scene and compares both the error and the recorded state. Recording has to come after
// the good load and before the bad one, or the comparison would blame the failed load for changes
// it did not make. Two tests at the end cover faults in the build list and a scene missing from
// it.
struct FaultCase {
  // Serves twice: it is printed with failures, and caseName turns it into the test's name. Titles
  // in one table must therefore still differ once every character that is not a letter or digit
  // has become an underscore.
  const char* title;
  // The texts are std::string so that one may hold a NUL byte, as the "garbage after a NUL byte"
  // row does by joining its pieces. That row's '\0' would end a plain C string early and the bytes
  // after it would never reach the file.
  std::map<std::string, std::string> files;  // relative path -> text; "Bad.json" is the scene
  // Not always the scene: when a template file is at fault the error names that file, so the
  // "#Loop" row expects templates/Loop.json although Bad.json is the scene being loaded.
  const char* file;                          // where the fault is, relative
  // Compared in full. It is either a slash-separated route of keys and list indexes counted from
  // 0, so "/objects/1/components/0/type" is the type of the second object's first component, or
  // "line L, column C" counted from 1 for text that cannot be read. A missing member has no key to
  // point at, so the route stops at the entry that lacks it, as in "/objects/0" for an object
  // without a name.
  const char* path;
  const char* fault;  // a part of the fault text
};

// A binding on X's probe, to vary one thing at a time.
std::string withBinding(const std::string& binding) {
  // The binding is pasted in as raw text, so it need not be valid. The text before it is 70
  // characters long, which puts the binding's first character at column 71; rewording this scene
  // shifts the column expected by the row for a string past the cap. Faults inside the binding are
  // reported below "/objects/0/components/0/onFire".
  return R"({"objects": [{"name": "X", "components": [{"type": "Probe", "onFire": )" + binding +
         "}]}]}";
}

// One byte past what a name may have; one past what any string may have.
const std::string kLongName(DataView::kMaxNameBytes + 1, 'n');
// The two lengths are refused at different stages. This string of 65,537 bytes is reported by line
// and column: withBinding's 70 characters plus the 24 up to and including the opening quote of
// "op" give column 94. The 257-byte name is far below the string cap, so it gets through the
// reading of the text and is reported by its route, such as "/objects/0/name". Both constants must
// stay above the tables, because globals in one source file are initialised in the order they are
// defined.
const std::string kLongText(DataView::kMaxStringBytes + 1, 't');

// Rows on the shape of the data, references, bindings, templates, unreadable text and length caps.
// The "#Wheel" duplicate row lists only one Wheel because the test itself writes
// templates/Wheel.json for every row. Some rows put a valid template or object before the fault,
// such as "Fresh" and X ahead of the component type "Nope", so that there is earlier work for the
// failed load to undo.
const FaultCase kCases[] = {
    {"unknown component type",
     {{"Bad.json", R"({"templates": [{"name": "Fresh"}],
        "objects": [{"name": "X", "components": [{"type": "Probe"}]},
                    {"name": "Y", "components": [{"type": "Nope"}]}]})"}},
     "Bad.json",
     "/objects/1/components/0/type",
     "unknown component type \"Nope\""},
    {"unknown field",
     {{"Bad.json",
       R"({"objects": [{"name": "X", "components": [{"type": "Probe", "cuont": 1}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/cuont",
     "unknown field \"cuont\" of Probe"},
    {"wrong type",
     {{"Bad.json",
       R"({"objects": [{"name": "X", "components": [{"type": "Probe", "count": "3"}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/count",
     "expected an integer, found a string"},
    {"wrong vector size",
     {{"Bad.json", R"({"objects": [{"name": "X", "position": [1, 2]}]})"}},
     "Bad.json",
     "/objects/0/position",
     "expected a 3D vector as a list of 3 numbers"},
    {"unknown object key",
     {{"Bad.json", R"({"objects": [{"name": "X", "positon": [0, 0, 0]}]})"}},
     "Bad.json",
     "/objects/0/positon",
     "unknown key \"positon\" of an object"},
    {"missing name",
     {{"Bad.json", R"({"objects": [{"tag": "A"}]})"}},
     "Bad.json",
     "/objects/0",
     "missing member \"name\""},
    {"layer out of range",
     {{"Bad.json", R"({"objects": [{"name": "X", "layer": 40}]})"}},
     "Bad.json",
     "/objects/0/layer",
     "layer 40 is not between 0 and 31"},
    {"unsupported format",
     {{"Bad.json", R"({"format": 2, "objects": []})"}},
     "Bad.json",
     "/format",
     "format 2 is not supported"},
    {"dangling reference",
     {{"Bad.json", R"({"templates": [{"name": "Fresh"}],
        "objects": [{"name": "X", "components": [{"type": "Probe", "other": "/X/Nope"}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/other",
     "dangling reference \"/X/Nope\": no object \"Nope\" under X"},
    {"reference without a start",
     {{"Bad.json",
       R"({"objects": [{"name": "X", "components": [{"type": "Probe", "other": "X"}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/other",
     "must start with"},
    {"component reference to an object without it",
     {{"Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "peer": "/Y"}]},
                                  {"name": "Y"}]})"}},
     "Bad.json",
     "/objects/0/components/0/peer",
     "\"/Y\" has no component of the referenced type"},
    {"reference climbing out of a template",
     {{"Bad.json", R"({"templates": [{"name": "Cone",
          "components": [{"type": "Probe", "other": "../Up"}]}], "objects": []})"}},
     "Bad.json",
     "/templates/0/components/0/other",
     "climbs out of the template"},
    {"unknown operation",
     {{"Bad.json", withBinding(R"({"target": "/X", "op": "Explode"})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/op",
     "unknown operation \"Explode\" on \"/X\""},
    {"operation on a component type the target lacks",
     {{"Bad.json", withBinding(R"({"target": "/X", "component": "Button", "op": "Click"})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/component",
     "\"/X\" has no Button component"},
    {"operation argument of the wrong type",
     {{"Bad.json", withBinding(R"({"target": "/X", "op": "Add", "arg": "lots"})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/arg",
     "expected an integer, found a string"},
    {"operation argument missing",
     {{"Bad.json", withBinding(R"({"target": "/X", "op": "Add"})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/op",
     "needs an argument (int)"},
    {"argument for an operation taking none",
     {{"Bad.json", withBinding(R"({"target": "/X", "op": "Reset", "arg": 1})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/arg",
     "takes no argument"},
    {"binding target missing",
     {{"Bad.json", withBinding(R"({"target": "/Gone", "op": "Reset"})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/target",
     "dangling reference \"/Gone\""},
    {"unknown template instance",
     {{"Bad.json", R"({"objects": [{"template": "#Ghost"}]})"}},
     "Bad.json",
     "/objects/0/template",
     "unknown template \"#Ghost\""},
    {"unknown template reference",
     {{"Bad.json",
       R"({"objects": [{"name": "X", "components": [{"type": "Probe", "other": "#Ghost"}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/other",
     "unknown template \"#Ghost\""},
    {"template name leaving the folder",
     {{"Bad.json", R"({"objects": [{"template": "#../build"}]})"}},
     "Bad.json",
     "/objects/0/template",
     "is not a valid template name"},
    {"duplicate template in the list",
     {{"Bad.json", R"({"templates": [{"name": "Cone"}, {"name": "Cone"}], "objects": []})"}},
     "Bad.json",
     "/templates/1/name",
     "duplicate template \"#Cone\""},
    {"duplicate template in the list and a file",
     {{"Bad.json", R"({"templates": [{"name": "Wheel"}], "objects": []})"}},
     "Bad.json",
     "/templates/0/name",
     "duplicate template \"#Wheel\": also defined in"},
    {"template containing itself",
     {{"Bad.json", R"({"objects": [{"template": "#Loop"}]})"},
      {"templates/Loop.json",
       R"({"children": [{"name": "A", "children": [{"template": "#Loop"}]}]})"}},
     "templates/Loop.json",
     "/children/0/children/0/template",
     "template \"#Loop\" contains an instance of itself"},
    // Columns counted by hand: the '}' after the trailing comma.
    {"bad JSON",
     {{"Bad.json", "{\"objects\": [\n  {\"name\": \"X\",}\n]}"}},
     "Bad.json",
     "line 2, column 16",
     "syntax error"},
    {"bad JSON in a template file",
     {{"Bad.json", R"({"objects": [{"template": "#Broken"}]})"},
      {"templates/Broken.json", R"({"components": [})"}},
     "templates/Broken.json",
     "line 1, column 17",
     "syntax error"},
    // The reader alone would stop at the NUL and load the scene before it.
    {"garbage after a NUL byte",
     {{"Bad.json", std::string(R"({"objects": []})") + '\0' + "{"}},
     "Bad.json",
     "line 1, column 16",
     "a NUL byte"},
    {"a string past the cap",
     {{"Bad.json", withBinding(R"({"target": "/X", "op": ")" + kLongText + R"("})")}},
     "Bad.json",
     "line 1, column 94",
     "a string longer than 65536 bytes"},
    {"an object name past the cap",
     {{"Bad.json", R"({"objects": [{"name": ")" + kLongName + R"("}]})"}},
     "Bad.json",
     "/objects/0/name",
     "a name of 257 bytes, longer than the 256 a name may have"},
    {"a tag past the cap",
     {{"Bad.json", R"({"objects": [{"name": "X", "tag": ")" + kLongName + R"("}]})"}},
     "Bad.json",
     "/objects/0/tag",
     "a name of 257 bytes"},
    {"a component type past the cap",
     {{"Bad.json",
       R"({"objects": [{"name": "X", "components": [{"type": ")" + kLongName + R"("}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/type",
     "a name of 257 bytes"},
    {"an operation name past the cap",
     {{"Bad.json", withBinding(R"({"target": "/X", "op": ")" + kLongName + R"("})")}},
     "Bad.json",
     "/objects/0/components/0/onFire/op",
     "a name of 257 bytes"},
    {"a template name past the cap",
     {{"Bad.json", R"({"templates": [{"name": ")" + kLongName + R"("}], "objects": []})"}},
     "Bad.json",
     "/templates/0/name",
     "a name of 257 bytes"},
};

// One component on an object X, to vary one value at a time.
std::string withComponent(const std::string& component) {
  // The component is the first one of the first object, so the expected routes of rows built here
  // start with "/objects/0/components/0". For example, a Rigidbody with "mass": -1 is reported at
  // "/objects/0/components/0/mass".
  return R"({"objects": [{"name": "X", "components": [)" + component + "]}]}";
}

// Values outside what their field declares (ranges, enumerations, rules across fields, state
// that data may not write), and the error texts hostile data once garbled.
const FaultCase kValueCases[] = {
    {"colour channel above 1",
     {{"Bad.json", withComponent(R"({"type": "MeshRenderer", "color": [2, 0, 0]})")}},
     "Bad.json",
     "/objects/0/components/0/color/0",
     "colour channel 2 is outside 0 to 1"},
    {"enumeration value not declared",
     {{"Bad.json", withComponent(R"({"type": "VideoPlayer", "timeSource": 7})")}},
     "Bad.json",
     "/objects/0/components/0/timeSource",
     "value 7 is not one of VideoTimeSource's values (0 GameTime, 1 RealTime)"},
    {"flags outside the declared bits",
     {{"Bad.json", withComponent(R"({"type": "Rigidbody", "constraints": 64})")}},
     "Bad.json",
     "/objects/0/components/0/constraints",
     "flags 64 is not a combination of RigidbodyConstraints's values"},
    {"negative mass",
     {{"Bad.json", withComponent(R"({"type": "Rigidbody", "mass": -1})")}},
     "Bad.json",
     "/objects/0/components/0/mass",
     "-1 is out of range: it must be from 0.01 to 100000"},
    // 1e-30 loaded once, and the van it made fell to y = -2.5e24 with a speed of NaN.
    {"mass below the lightest body",
     {{"Bad.json", withComponent(R"({"type": "Rigidbody", "mass": 0.0078125})")}},
     "Bad.json",
     "/objects/0/components/0/mass",
     "0.0078125 is out of range: it must be from 0.01 to 100000"},
    {"mass above the heaviest body",
     {{"Bad.json", withComponent(R"({"type": "Rigidbody", "mass": 100001})")}},
     "Bad.json",
     "/objects/0/components/0/mass",
     "100001 is out of range: it must be from 0.01 to 100000"},
    {"negative sphere radius",
     {{"Bad.json", withComponent(R"({"type": "SphereCollider", "radius": -2})")}},
     "Bad.json",
     "/objects/0/components/0/radius",
     "-2 is out of range: it must be from 0 to 10000"},
    {"negative box size component",
     {{"Bad.json", withComponent(R"({"type": "BoxCollider", "size": [1, -1, 1]})")}},
     "Bad.json",
     "/objects/0/components/0/size/1",
     "-1 is out of range: it must be from 0 to 10000"},
    {"box size past the largest shape",
     {{"Bad.json", withComponent(R"({"type": "BoxCollider", "size": [1, 1, 10001]})")}},
     "Bad.json",
     "/objects/0/components/0/size/2",
     "10001 is out of range: it must be from 0 to 10000"},
    {"collider centre past the largest shape",
     {{"Bad.json", withComponent(R"({"type": "SphereCollider", "center": [-10001, 0, 0]})")}},
     "Bad.json",
     "/objects/0/components/0/center/0",
     "-10001 is out of range: it must be from -10000 to 10000"},
    {"capsule height past the largest shape",
     {{"Bad.json", withComponent(R"({"type": "CapsuleCollider", "height": 10001})")}},
     "Bad.json",
     "/objects/0/components/0/height",
     "10001 is out of range: it must be from 0 to 10000"},
    {"position past a thousand kilometres",
     {{"Bad.json", R"({"objects": [{"name": "X", "position": [0, 1000001, 0]}]})"}},
     "Bad.json",
     "/objects/0/position/1",
     "1000001 is out of range: it must be from -1000000 to 1000000"},
    {"scale past ten thousand",
     {{"Bad.json", R"({"objects": [{"name": "X", "scale": -10001}]})"}},
     "Bad.json",
     "/objects/0/scale",
     "-10001 is out of range: it must be from -10000 to 10000"},
    {"a vehicle with no wheels",
     {{"Bad.json", withComponent(R"({"type": "VehicleController", "wheels": []})")}},
     "Bad.json",
     "/objects/0/components/0/wheels",
     "0 wheels: a vehicle has 1 to 16"},
    {"a vehicle with one wheel past the most",
     {{"Bad.json", withComponent(R"({"type": "VehicleController", "wheels": [)" +
                                 [] {
                                   // The lambda is called on the spot while the table is being
                                   // initialised. Empty entries are enough, since it is the number
                                   // of wheels that is refused; the fault is reported against the
                                   // whole list and not against one wheel.
                                   std::string w;
                                   // i runs from 0 to 16, giving 17 entries, one more than the 16
                                   // allowed. The comma goes in front of each entry except the
                                   // first, because a trailing comma would be a syntax error and
                                   // hide the fault under test.
                                   for (int i = 0; i < 17; ++i)
                                     w += std::string(i ? "," : "") + "{}";
                                   // The surrounding text supplies the list's brackets, so this is
                                   // only "{},{},...,{}".
                                   return w;
                                 }() +
                                 "]}")}},
     "Bad.json",
     "/objects/0/components/0/wheels",
     "17 wheels: a vehicle has 1 to 16"},
    {"a wheel past the largest radius",
     {{"Bad.json",
       withComponent(R"({"type": "VehicleController", "wheels": [{"radius": 3.25}]})")}},
     "Bad.json",
     "/objects/0/components/0/wheels/0/radius",
     "3.25 is out of range: it must be from 0.05 to 3"},
    {"a wheel placed past 20 m",
     {{"Bad.json",
       withComponent(R"({"type": "VehicleController", "wheels": [{"position": [0, 0, 21]}]})")}},
     "Bad.json",
     "/objects/0/components/0/wheels/0/position/2",
     "21 is out of range: it must be from -20 to 20"},
    {"a centre of mass past 20 m",
     {{"Bad.json", withComponent(R"({"type": "VehicleController", "wheels": [{}],
                                     "centerOfMass": [0, -21, 0]})")}},
     "Bad.json",
     "/objects/0/components/0/centerOfMass/1",
     "-21 is out of range: it must be from -20 to 20"},
    {"a gearbox with no gears",
     {{"Bad.json", withComponent(R"({"type": "VehicleController", "wheels": [{}],
                                     "drivetrain": {"gearRatios": []}})")}},
     "Bad.json",
     "/objects/0/components/0/drivetrain",
     "0 gear ratios: a gearbox has 1 to 12 forward gears"},
    {"a gearbox with one gear past the most",
     {{"Bad.json", withComponent(R"({"type": "VehicleController", "wheels": [{}],
           "drivetrain": {"gearRatios": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]}})")}},
     "Bad.json",
     "/objects/0/components/0/drivetrain",
     "13 gear ratios: a gearbox has 1 to 12 forward gears"},
    {"a gear ratio past the largest",
     {{"Bad.json", withComponent(R"({"type": "VehicleController", "wheels": [{}],
                                     "drivetrain": {"gearRatios": [3, 21]}})")}},
     "Bad.json",
     "/objects/0/components/0/drivetrain",
     "every gear ratio must be from 0.01 to 20"},
    {"capsule axis that is none",
     {{"Bad.json", withComponent(R"({"type": "CapsuleCollider", "direction": 3})")}},
     "Bad.json",
     "/objects/0/components/0/direction",
     "3 is out of range: it must be from 0 to 2"},
    {"image fill above 1",
     {{"Bad.json", withComponent(R"({"type": "Image", "fillAmount": 2})")}},
     "Bad.json",
     "/objects/0/components/0/fillAmount",
     "2 is out of range: it must be from 0 to 1"},
    {"audio volume above 1",
     {{"Bad.json", withComponent(R"({"type": "AudioSource", "volume": 1.5})")}},
     "Bad.json",
     "/objects/0/components/0/volume",
     "1.5 is out of range: it must be from 0 to 1"},
    {"slider value above its maximum",
     {{"Bad.json", withComponent(R"({"type": "Slider", "value": 12, "maxValue": 10})")}},
     "Bad.json",
     "/objects/0/components/0/value",
     "value 12 is above maxValue 10"},
    {"camera far plane before its near plane",
     {{"Bad.json", withComponent(R"({"type": "Camera", "nearClip": 5, "farClip": 2})")}},
     "Bad.json",
     "/objects/0/components/0/farClip",
     "farClip 2 must be beyond nearClip 5"},
    {"camera rect of negative width",
     {{"Bad.json", withComponent(R"({"type": "Camera", "rect": [0, 0, -0.5, 1]})")}},
     "Bad.json",
     "/objects/0/components/0/rect",
     "rect width -0.5 and height 1 must be at least 0"},
    {"range broken by a template override",
     {{"Bad.json", R"({"templates": [{"name": "Fresh", "components": [{"type": "SphereCollider"}]}],
        "objects": [{"template": "#Fresh", "name": "B",
                     "components": [{"type": "SphereCollider", "radius": -1}]}]})"}},
     "Bad.json",
     "/objects/0/components/0/radius",
     "-1 is out of range"},
    {"read-only state written in data",
     {{"Bad.json", withComponent(R"({"type": "Rigidbody", "velocity": [0, 1, 0]})")}},
     "Bad.json",
     "/objects/0/components/0/velocity",
     "\"velocity\" is read-only state of Rigidbody: it is worked out while the game runs and "
     "cannot be set in scene data"},
    {"number too large for a float",
     {{"Bad.json", withComponent(R"({"type": "Probe", "speed": 1e39})")}},
     "Bad.json",
     "/objects/0/components/0/speed",
     "number 1e+39 is too large for a float"},
    {"number too large for a double",
     {{"Bad.json", withComponent(R"({"type": "Probe", "speed": 1e400})")}},
     "Bad.json",
     "/objects/0/components/0/speed",
     "number overflow parsing '1e400'"},
    {"NUL inside a type name",
     {{"Bad.json", withComponent(R"({"type": "No\u0000pe"})")}},
     "Bad.json",
     "/objects/0/components/0/type",
     "unknown component type \"No\\u0000pe\""},
    {"object entry written as a list",
     {{"Bad.json", R"({"objects": [[{"name": "X"}]]})"}},
     "Bad.json",
     "/objects/0",
     "expected an object entry written as {...}, found a list"},
    {"child marked to survive scene loads",
     {{"Bad.json",
       R"({"objects": [{"name": "X", "children": [{"name": "Y", "dontDestroyOnLoad": true}]}]})"}},
     "Bad.json",
     "/objects/0/children/0/dontDestroyOnLoad",
     "only a root object can survive scene loads"},
    {"template marked to survive scene loads",
     {{"Bad.json",
       R"({"templates": [{"name": "Fresh", "dontDestroyOnLoad": true}], "objects": []})"}},
     "Bad.json",
     "/templates/0/dontDestroyOnLoad",
     "a template cannot survive scene loads"},
};

// WithParamInterface adds the parameter without a second gtest Test base. TestWithParam would
// bring one in beside the one that SceneFolderTest already has.
class SceneFaults : public SceneFolderTest, public ::testing::WithParamInterface<FaultCase> {};

// Runs once for each row of both tables. The checks on the error sit in the catch block, and the
// checks on what remains come after it, so they see the engine once the exception has left the
// load.
TEST_P(SceneFaults, AreRefusedAndLeaveNothingBehind) {
  const FaultCase& c = GetParam();
  // Supplies one object written out in the scene and one copied from a template, so the state to
  // be preserved includes both kinds.
  write("Good.json", R"({"objects": [{"name": "Kept", "components": [{"type": "Probe"}]},
                                    {"template": "#Wheel"}]})");
  // Has to be on disk before Good is loaded, as Good makes an instance of it. The file gives no
  // name; the template is looked up by the name of its file.
  write("templates/Wheel.json", R"({"components": [{"type": "Probe"}]})");
  // Written after the common files, so a row that used one of their names would replace it.
  for (const auto& [rel, text] : c.files) write(rel, text);
  // Both scenes must be listed. A scene outside the build list is also refused with a DataError,
  // so leaving out "Bad" would raise the wrong fault.
  useScenes({"Good", "Bad"});
  // Gives the failing load an active scene to leave in place.
  e.loadSceneNow("Good");
  // An object that comes from no scene file, to show that a refused load spares those as well.
  e.createObject("MadeInCode");
  // A copy of the list, not a reference, since the engine's own list may change during the load.
  // It holds plain pointers that are only compared later, never followed.
  const std::vector<SceneObject*> before = e.allObjects();
  // Taken once Good and MadeInCode exist, so their handles are part of the baseline and only a
  // difference caused by the bad load shows up.
  const uint32_t handles = HandleTable::liveCount();
  // Good's probes have already run their hooks by now, so the later check compares with this count
  // and not with zero.
  const int hooks = Probe::hooks;
  // Good's instance caused this template to be loaded from its file. Keeping the pointer lets the
  // test tell the same template from one that was dropped and loaded again.
  SceneObject* wheel = e.findTemplate("Wheel");

  try {
    // Only DataError is caught below; an exception of another type ends the test as a failure.
    e.loadSceneNow("Bad");
    // FAIL also returns from the test, so the comparisons below are not made against a scene that
    // did load.
    FAIL() << c.title << ": the scene loaded";
  } catch (const DataError& err) {
    // The row's relative name is turned into the full name that the error carries.
    EXPECT_EQ(err.file(), file(c.file)) << c.title;
    EXPECT_EQ(err.path(), c.path) << c.title;
    // A substring match, so rows can stop before text that varies. "duplicate template \"#Wheel\":
    // also defined in" ends just where the other place would be named.
    EXPECT_NE(err.fault().find(c.fault), std::string::npos) << c.title << ": " << err.fault();
  }
  // Compares the pointers in order, so a lost, added, replaced or reordered object fails here.
  EXPECT_EQ(e.allObjects(), before) << c.title;
  // Catches handles left behind by objects that were built before the fault was found, even if
  // those objects are no longer listed.
  EXPECT_EQ(HandleTable::liveCount(), handles) << c.title;
  // Shows that no hook runs until the whole scene has been accepted. In the "Nope" row, X's probe
  // comes before the faulty component and still must not have run one.
  EXPECT_EQ(Probe::hooks, hooks) << c.title;
  EXPECT_EQ(e.activeScene().name, "Good") << c.title;
  EXPECT_EQ(e.findTemplate("Wheel"), wheel) << c.title;
  // These are the names that rows give to templates that could linger after a failed load: "Fresh"
  // and "Cone" from scene lists, "Loop" and "Broken" from files. A new row that brings in a
  // template under another name needs that name added here to be covered.
  for (const char* t : {"Fresh", "Cone", "Loop", "Broken"})
    EXPECT_EQ(e.findTemplate(t), nullptr) << c.title << ": template " << t << " remained";
}

// gtest accepts only letters, digits and underscores in these names and requires them to be unique
// within one instantiation. "a wheel placed past 20 m" becomes "a_wheel_placed_past_20_m".
std::string caseName(const ::testing::TestParamInfo<FaultCase>& i) {
  std::string n;
  // The cast matters because std::isalnum is undefined for negative values, which a plain char can
  // hold for bytes outside ASCII.
  for (const char* p = i.param.title; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

// The first argument prefixes the test names, as in
// "Scene/SceneFaults.AreRefusedAndLeaveNothingBehind/wrong_type". The two prefixes must differ;
// they also let the same title appear in both tables and let one table be run by itself with a
// filter.
INSTANTIATE_TEST_SUITE_P(Scene, SceneFaults, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Values, SceneFaults, ::testing::ValuesIn(kValueCases), caseName);

// The build list is checked when the scene source is made, before a scene is asked for, so no
// engine load is needed. No scene file is written either: the list alone is at fault. A duplicate
// is reported at its second entry, "/scenes/1", and a bad file path at its entry, not at the
// "file" key inside it.
TEST_F(SceneFolderTest, BrokenBuildListIsRefused) {
  struct Case {
    const char* text;
    const char* path;
    const char* fault;
  } cases[] = {
      {R"({"scenes": ["A", "A"]})", "/scenes/1", "scene \"A\" is listed twice"},
      {R"({"scenes": [{"name": "A", "file": "../outside.json"}]})", "/scenes/0",
       "must be a relative path inside the scenes folder"},
      {R"({"scenes": [{"name": "A", "file": "/etc/a.json"}]})", "/scenes/0",
       "must be a relative path inside the scenes folder"},
      {R"({"scene": []})", "/scene", "unknown key \"scene\""},
  };
  for (const Case& c : cases) {
    // Each round overwrites the same build.json, so the source sees only this case's text.
    write("build.json", c.text);
    try {
      // The result is dropped because the call is expected to throw.
      makeFileSceneSource(dir_.path().string());
      // Unlike FAIL, this does not return, so the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const DataError& err) {
      EXPECT_EQ(err.file(), file("build.json"));
      EXPECT_EQ(err.path(), c.path) << c.text;
      EXPECT_NE(err.fault().find(c.fault), std::string::npos) << err.fault();
    }
  }
}

// The refused load happens before a scene has been loaded, with one object made in code as the
// only thing to preserve.
TEST_F(SceneFolderTest, SceneOutsideTheBuildListIsRefused) {
  write("Main.json", R"({"objects": []})");
  useScenes({"Main"});
  e.createObject("Kept");
  // "Other" has neither a file nor an entry in the list.
  EXPECT_THROW(e.loadSceneNow("Other"), DataError);
  // Exactly one object: Kept survives and the refused load adds none.
  ASSERT_EQ(e.allObjects().size(), 1u);
  EXPECT_EQ(e.sceneSource()->nameAt(0), "Main");
  // Index 1 is just past the only entry; asking for it is allowed and does not throw.
  EXPECT_EQ(e.sceneSource()->nameAt(1), "");
  EXPECT_EQ(e.sceneSource()->buildIndexOf("Main"), 0);
  // An unlisted name gives -1, which cannot be mistaken for an entry because indexes start at 0.
  EXPECT_EQ(e.sceneSource()->buildIndexOf("Other"), -1);
}

}  // namespace
}  // namespace eng::testing
