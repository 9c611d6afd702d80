// The .parcyl design file (project/design_file.h): every field written and
// read back exactly under C and comma locales alike; every kind of
// corrupt file refused with its kind and key, never half read; missing
// sections taking the defaults of a new design; and a file on disk.
//
// The upgrade chain: a version 1 file (a feed of cos^q ψ alone) opens as
// version 2 with its feed kept, every other value as it was; a version 2
// file (E along alone, no slot) opens as version 3 with its feed along; a
// version 3 file (no crossed feed) reads as it is.
#include "parcyl/project/design_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "parcyl/design/input_ranges.h"

namespace parcyl::project {
namespace {

using Kind = DesignFileProblem::Kind;

// The run's five values in the order the file's "run" section names them: aperture, width,
// frequency, focal length and depth. 4000/11 makes F = 363.6363…, and then H = D²/16F = 1e6 /
// 5818.18… = 171.875 exactly, so the run is consistent and its focal length has no short decimal
// form.
const design::ReflectorInputs kRun{1000, 2000, 1296, 4000.0 / 11, 171.875};

// Sets the C library's and Qt's locale for the time of a scope; false when
// the machine has no such locale.
class LocaleScope {
 public:
  // Saves both locales before changing either, so the destructor can put each back even when the
  // new name is refused.
  explicit LocaleScope(const char* name) : old_qt_(QLocale()) {
    // Passing nullptr only queries the current C locale. The name is copied into a std::string
    // because the pointer setlocale returns may be overwritten by the next setlocale call.
    const char* old = std::setlocale(LC_ALL, nullptr);
    old_c_ = old != nullptr ? old : "C";
    // A name the C library does not know leaves the C locale as it was, and Qt's default is then
    // left untouched too.
    available_ = std::setlocale(LC_ALL, name) != nullptr;
    if (available_) QLocale::setDefault(QLocale(QString::fromLatin1(name)));
  }
  // Restores both locales on every exit from the scope, skipped tests included, so no later test
  // runs under a comma locale.
  ~LocaleScope() {
    std::setlocale(LC_ALL, old_c_.c_str());
    QLocale::setDefault(old_qt_);
  }
  // Not copyable, so the saved locales are restored once only.
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

  bool available() const { return available_; }

 private:
  std::string old_c_;
  QLocale old_qt_;
  bool available_ = false;
};

// Every focal mode with every paper, and points that take every form a
// shortest double does: fractions, tiny, negative, large, exponents.
std::vector<DesignFile> Designs() {
  // Depths go down to the smallest subnormal double (5e-324) and out to ±1e6 mm. The parser
  // accepts those bounds and refuses anything beyond them, so every value here must survive
  // writing and reading bit for bit.
  const std::vector<design::DepthPoint> points = {{0.1, 1e-7},        {-123.456, 1e6},   {-1e6, 0},
                                                  {4000.0 / 11, 0.3}, {1.0 / 3, 2e-300}, {999999.999999, 5e-324}};
  // The follow-run mode carries a value of 0; the other two modes need a positive value, as the
  // corrupt-file cases show.
  const FocalChoice focal[] = {
      {FocalMode::kFollowRun, 0}, {FocalMode::kFocalLength, 4000.0 / 11}, {FocalMode::kFocalRatio, 0.1}};
  std::vector<DesignFile> designs;
  for (const FocalChoice& choice : focal) {
    for (const drawing::PaperName& paper : drawing::kPaperNames) {
      // has_run is true, so the run section is written and read back alongside the inputs.
      DesignFile file{DefaultDesignInputs(kRun), true};
      file.inputs.focal = choice;
      file.inputs.rib = {1.5, 123.456, paper.paper};
      file.inputs.profile_step_mm = 0.1;
      // Seventeen significant digits, the most a double needs, so any rounding in the writer shows
      // up as a mismatch.
      file.inputs.feed.edge_taper_db = 12.345678901234567;
      // The points are shared through a pointer to const. The round-trip comparison expects equal
      // designs, and for that the pointed-to vectors must match.
      file.inputs.points = std::make_shared<const std::vector<design::DepthPoint>>(points);
      designs.push_back(file);
    }
  }
  // Every feed model, with its sizes set or following λ, struts from each
  // base, and a table with phases.
  const FeedModel models[] = {FeedModel::kCosQ,   FeedModel::kLine,     FeedModel::kDipoleScreen,
                              FeedModel::kCorner, FeedModel::kMeasured, FeedModel::kSlot};
  // Each model is pushed twice: once with its defaults, where optional sizes are unset and follow
  // λ, and once with every feed field set.
  for (const FeedModel model : models) {
    DesignFile file{DefaultDesignInputs(kRun), true};
    file.inputs.feed.model = model;
    designs.push_back(file);
    // The values are chosen to be awkward to print: a repeating fraction, a long mantissa, 1e-3
    // and 4000/11.
    file.inputs.feed.screen_spacing_mm = 1.0 / 3;
    file.inputs.feed.screen_width_mm = 115.74074074074075;
    file.inputs.feed.corner_angle_deg = 91.5;
    file.inputs.feed.corner_side_mm = 1e-3;
    file.inputs.feed.corner_spacing_mm = 4000.0 / 11;
    // Rows of three numbers each. The corrupt cases refuse a row of two numbers or a row holding
    // text, so all three columns must round-trip.
    file.inputs.feed.measured_rows = {{-180, -30.25, -179.5}, {-0.1, 0, 1e-9}, {0.1, -1e-12, 5e4}, {180, -300, 0}};
    file.inputs.feed.measured_reference_mm = -12.5;
    file.inputs.feed.slot_width_mm = 1e5 / 3;
    file.inputs.feed.polarization = FeedPolarization::kAcross;
    // Eight struts per station and 10 000 stations are the largest counts accepted, since 9 and 10
    // 001 are refused below. The corner feed gets struts from the vertex so that both bases are
    // written.
    file.inputs.feed.struts = {8, 10'000, 0.5, model == FeedModel::kCorner ? StrutBase::kVertex : StrutBase::kRims};
    designs.push_back(file);
  }
  // A design with no run: has_run false over the defaults built from an empty run.
  DesignFile without_run{DefaultDesignInputs({}), false};
  designs.push_back(without_run);
  return designs;
}

// On a refusal, the test records the kind, key and detail and returns a default DesignFile. The
// test carries on, and its comparison then fails visibly instead of crashing on std::get.
DesignFile Parsed(const QByteArray& bytes) {
  const DesignFileRead read = ParseDesignFile(bytes);
  if (const auto* problem = std::get_if<DesignFileProblem>(&read)) {
    ADD_FAILURE() << "refused: kind " << static_cast<int>(problem->kind) << " key " << problem->key << " "
                  << problem->detail;
    return {};
  }
  return std::get<DesignFile>(read);
}

TEST(DesignFile, EveryFieldComesBackExactlyInEveryLocale) {
  // Written before any LocaleScope exists, under the process's starting locale, as the reference
  // bytes that every locale must reproduce.
  const QByteArray in_c = DesignFileBytes(Designs().front());
  for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    // GTEST_SKIP returns from the whole test, so a missing locale also leaves the locales after it
    // in the list unchecked.
    if (!scope.available()) GTEST_SKIP() << "this machine has no locale " << locale << " (install locales-all)";
    for (const DesignFile& design : Designs()) {
      const QByteArray bytes = DesignFileBytes(design);
      const DesignFile read = Parsed(bytes);
      // Every double compared with ==: equal to the bit but for the sign
      // of a zero, which Qt writes as 0 (and a depth of -0 mm is 0 mm).
      EXPECT_EQ(read, design);
    }
    // The locale changes not a byte: no decimal comma, no digit groups.
    EXPECT_EQ(DesignFileBytes(Designs().front()), in_c);
  }
}

// 363.6363636363636 is the shortest decimal that reads back as exactly 4000/11, which the exact
// EXPECT_EQ below then confirms.
TEST(DesignFile, TheRunsFocalLengthIsWrittenInItsShortestExactForm) {
  const QByteArray bytes = DesignFileBytes({DefaultDesignInputs(kRun), true});
  EXPECT_NE(bytes.indexOf("\"focal_length_mm\": 363.6363636363636"), -1) << bytes.toStdString();
  EXPECT_EQ(Parsed(bytes).inputs.run.focal_length_mm, 4000.0 / 11);
}

TEST(DesignFile, MissingSectionsTakeTheDefaultsOfANewDesign) {
  // Only the format and the version are present. Every section is missing, so has_run is false and
  // the inputs equal a new design with an empty run.
  const DesignFile bare = Parsed(R"({"format": "parcyl-design", "version": 2})");
  EXPECT_FALSE(bare.has_run);
  EXPECT_EQ(bare.inputs, DefaultDesignInputs({}));

  // A null focal or points section and an empty rib_template object are read the same as missing
  // ones: only the run differs from the defaults.
  const DesignFile run_only = Parsed(R"({"format": "parcyl-design", "version": 2, "run": {
      "aperture_mm": 1000, "width_mm": 2000, "frequency_mhz": 1296,
      "focal_length_mm": 363.6363636363636, "depth_mm": 171.875}, "focal": null, "rib_template": {},
      "measured_points": null})");
  EXPECT_TRUE(run_only.has_run);
  EXPECT_EQ(run_only.inputs, DefaultDesignInputs(kRun));

  // A section with some of its keys keeps the defaults of the others.
  const DesignFile some = Parsed(R"({"format": "parcyl-design", "version": 2,
      "rib_template": {"paper": "legal"}, "focal": {"mode": "run"},
      "feed": {"screen": {"width_mm": 200, "spacing_mm": null}, "struts": {"per_station": 2}}})");
  // Only the keys present in 'some' move away from the defaults. "spacing_mm": null leaves the
  // spacing unset rather than refusing it, and the focal mode "run" is already the default.
  DesignInputs expected = DefaultDesignInputs({});
  expected.rib.paper = drawing::Paper::Legal;
  expected.feed.screen_width_mm = 200;
  expected.feed.struts.per_station = 2;
  EXPECT_EQ(some.inputs, expected);
  // A new design's screen follows λ.
  EXPECT_FALSE(bare.inputs.feed.screen_spacing_mm);
}

// A version 1 file has no feed model. The upgrade supplies cos^q ψ and keeps the taper, step, rib,
// focal choice and points exactly as written.
TEST(DesignFile, AVersionOneFileOpensWithItsCosQFeedAndEveryValueKept) {
  const DesignFile old = Parsed(R"({"format": "parcyl-design", "version": 1, "run": {
      "aperture_mm": 1000, "width_mm": 2000, "frequency_mhz": 1296,
      "focal_length_mm": 363.6363636363636, "depth_mm": 171.875},
      "focal": {"mode": "f_over_d", "value": 0.5}, "profile": {"step_mm": 5},
      "rib_template": {"thickness_mm": 1.5, "rib_depth_mm": 40, "paper": "a3"},
      "feed": {"edge_taper_db": 12.5}, "measured_points": [[0, 0], [100, 5.01]]})");
  DesignInputs expected = DefaultDesignInputs(kRun);
  expected.focal = {FocalMode::kFocalRatio, 0.5};
  expected.profile_step_mm = 5;
  expected.rib = {1.5, 40, drawing::Paper::A3};
  // The model is set explicitly in 'expected', so the test does not depend on which model a new
  // design defaults to.
  expected.feed.model = FeedModel::kCosQ;
  expected.feed.edge_taper_db = 12.5;
  expected.points = std::make_shared<const std::vector<design::DepthPoint>>(
      std::vector<design::DepthPoint>{{0, 0}, {100, 5.01}});
  EXPECT_TRUE(old.has_run);
  EXPECT_EQ(old.inputs, expected);

  // Without a feed section, or with a null one, version 1 meant cos^q ψ at
  // the default taper.
  for (const char* bytes : {R"({"format": "parcyl-design", "version": 1})",
                            R"({"format": "parcyl-design", "version": 1, "feed": null})"}) {
    SCOPED_TRACE(bytes);
    const DesignFile bare = Parsed(bytes);
    EXPECT_EQ(bare.inputs.feed.model, FeedModel::kCosQ);
    EXPECT_EQ(bare.inputs.feed.edge_taper_db, design::kDefaultEdgeTaperDb);
  }
  // The upgrade checks nothing itself: a version 1 fault is still named.
  const DesignFileRead bad = ParseDesignFile(R"({"format": "parcyl-design", "version": 1,
      "feed": {"edge_taper_db": "10"}})");
  // The problem reports version 1, the version the file declared, not the version it would have
  // been upgraded to.
  ASSERT_TRUE(std::holds_alternative<DesignFileProblem>(bad));
  EXPECT_EQ(std::get<DesignFileProblem>(bad).key, "feed.edge_taper_db");
  EXPECT_EQ(std::get<DesignFileProblem>(bad).version, 1);
  // Written again, it is a file of this version.
  EXPECT_NE(DesignFileBytes(old).indexOf("\"version\": " + QByteArray::number(kDesignFileVersion)), -1);
}

// A version 2 file with a corner feed and vertex struts. The upgrade adds only polarisation along
// and leaves the slot width unset.
TEST(DesignFile, AVersionTwoFileOpensWithItsFeedAlongAndTheSlotFollowingTheWavelength) {
  const DesignFile old = Parsed(R"({"format": "parcyl-design", "version": 2, "run": {
      "aperture_mm": 1000, "width_mm": 2000, "frequency_mhz": 1296,
      "focal_length_mm": 363.6363636363636, "depth_mm": 171.875},
      "feed": {"model": "corner", "edge_taper_db": 12, "corner": {"angle_deg": 100},
               "struts": {"per_station": 2, "stations": 3, "width_mm": 20, "from": "vertex"}}})");
  DesignInputs expected = DefaultDesignInputs(kRun);
  expected.feed.model = FeedModel::kCorner;
  expected.feed.edge_taper_db = 12;
  expected.feed.corner_angle_deg = 100;
  expected.feed.struts = {2, 3, 20, StrutBase::kVertex};
  EXPECT_EQ(old.inputs, expected);
  EXPECT_EQ(old.inputs.feed.polarization, FeedPolarization::kAlong);
  // Unset means the slot width follows λ, as a new design's does.
  EXPECT_FALSE(old.inputs.feed.slot_width_mm);

  // Version 2 knew neither key: any it holds are not read as this version's.
  const DesignFile stray = Parsed(R"({"format": "parcyl-design", "version": 2,
      "feed": {"polarization": "across", "slot_width_mm": "wide"}})");
  // Both stray keys are ignored, not refused, even though "wide" would be a bad value in version 3
  // or later.
  EXPECT_EQ(stray.inputs.feed.polarization, FeedPolarization::kAlong);
  EXPECT_FALSE(stray.inputs.feed.slot_width_mm);
  // No feed section, or a null one: a new design's feed.
  EXPECT_EQ(Parsed(R"({"format": "parcyl-design", "version": 2, "feed": null})").inputs, DefaultDesignInputs({}));

  // Written again: the newest version, the feed's polarisation and an unset slot.
  const QByteArray bytes = DesignFileBytes(old);
  // Once it has been read, the design is written at kDesignFileVersion, and both keys that version
  // 2 lacked appear explicitly, the slot as null.
  EXPECT_NE(bytes.indexOf("\"version\": " + QByteArray::number(kDesignFileVersion)), -1);
  EXPECT_NE(bytes.indexOf("\"polarization\": \"along\""), -1) << bytes.toStdString();
  EXPECT_NE(bytes.indexOf("\"slot_width_mm\": null"), -1) << bytes.toStdString();
}

// Version 3 knew no crossed feed: its files read as they are, each
// polarisation it knew kept; version 4 reads and writes "crossed".
TEST(DesignFile, AVersionThreeFileReadsAsItIsAndCrossedIsVersionFours) {
  // Version 3 already knew polarisation and the slot, so both are read as written here.
  const DesignFile old = Parsed(R"({"format": "parcyl-design", "version": 3,
      "feed": {"model": "corner", "polarization": "across", "slot_width_mm": 300}})");
  EXPECT_EQ(old.inputs.feed.model, FeedModel::kCorner);
  EXPECT_EQ(old.inputs.feed.polarization, FeedPolarization::kAcross);
  EXPECT_EQ(old.inputs.feed.slot_width_mm, 300.0);

  // Crossed is the only change, and writing it is expected to produce "version": 4 and read back
  // equal.
  DesignFile crossed = old;
  crossed.inputs.feed.polarization = FeedPolarization::kCrossed;
  const QByteArray bytes = DesignFileBytes(crossed);
  EXPECT_NE(bytes.indexOf("\"version\": 4"), -1);
  EXPECT_NE(bytes.indexOf("\"polarization\": \"crossed\""), -1) << bytes.toStdString();
  EXPECT_EQ(Parsed(bytes).inputs, crossed.inputs);
}

// One refusal case: a label for the trace, the file's text, and the expected kind and key. The key
// is empty for kinds about the whole file rather than one value.
struct Corrupt {
  const char* what;
  std::string bytes;
  Kind kind;
  std::string key;
};

// A valid file of the newest version with `body` spliced in after the version.
std::string With(const std::string& body) {
  // The body is placed after the version with ", " in front of it, so a body that is itself valid
  // gives a file of the current version that parses.
  return R"({"format": "parcyl-design", "version": )" + std::to_string(kDesignFileVersion) + ", " + body + "}";
}

// Every run value is valid except the width, so a refusal can only name run.width_mm.
std::string RunWithWidth(const std::string& width) {
  return R"("run": {"aperture_mm": 1000, "width_mm": )" + width +
         R"(, "frequency_mhz": 1296, "focal_length_mm": 363.6, "depth_mm": 171.9})";
}

std::string Points(std::size_t count, const std::string& point) {
  std::string text = R"("measured_points": [)";
  // The separator goes before every point but the first. A count of 0 gives an empty array, [].
  for (std::size_t i = 0; i < count; ++i) text += (i ? ", " : "") + point;
  return text + "]";
}

// Keys are dotted paths, with [i] for an element of an array. NaN, and a number such as 1e400 that
// is too large for a double, fail as JSON. A top-level array is valid JSON but not a design, while
// a bare number is refused as JSON. Points may reach ±1e6 mm exactly but go no further, and paper
// and polarisation names match in lower case only.
TEST(DesignFile, EveryCorruptFileIsRefusedWithItsKindAndKey) {
  const std::vector<Corrupt> cases = {
      {"empty", "", Kind::kNotJson, ""},
      {"not JSON", "D = 1000, W = 2000", Kind::kNotJson, ""},
      {"NaN", With(RunWithWidth("NaN")), Kind::kNotJson, ""},
      {"an array", R"([{"format": "parcyl-design", "version": 1}])", Kind::kNotADesign, ""},
      {"a bare number", "1", Kind::kNotJson, ""},
      {"no format", R"({"version": 1})", Kind::kNotADesign, ""},
      {"another format", R"({"format": "parcyl-project", "version": 1})", Kind::kNotADesign, ""},
      {"the format as a number", R"({"format": 1, "version": 1})", Kind::kNotADesign, ""},
      {"no version", R"({"format": "parcyl-design"})", Kind::kNoVersion, ""},
      {"version 0", R"({"format": "parcyl-design", "version": 0})", Kind::kNoVersion, ""},
      {"version -1", R"({"format": "parcyl-design", "version": -1})", Kind::kNoVersion, ""},
      {"version 1.5", R"({"format": "parcyl-design", "version": 1.5})", Kind::kNoVersion, ""},
      {"version as text", R"({"format": "parcyl-design", "version": "1"})", Kind::kNoVersion, ""},
      {"version null", R"({"format": "parcyl-design", "version": null})", Kind::kNoVersion, ""},
      {"version 5", R"({"format": "parcyl-design", "version": 5})", Kind::kNewerVersion, ""},
      {"version 1e300", R"({"format": "parcyl-design", "version": 1e300})", Kind::kNewerVersion, ""},
      {"negative D", With(R"("run": {"aperture_mm": -1000, "width_mm": 2000, "frequency_mhz": 1296,
                                     "focal_length_mm": 363.6, "depth_mm": 171.9})"),
       Kind::kBadValue, "run.aperture_mm"},
      {"zero W", With(RunWithWidth("0")), Kind::kBadValue, "run.width_mm"},
      {"W as text", With(RunWithWidth(R"("2000")")), Kind::kBadValue, "run.width_mm"},
      {"W null", With(RunWithWidth("null")), Kind::kBadValue, "run.width_mm"},
      {"W as an array", With(RunWithWidth("[2000]")), Kind::kBadValue, "run.width_mm"},
      {"a run without H", With(R"("run": {"aperture_mm": 1000, "width_mm": 2000, "frequency_mhz": 1296,
                                          "focal_length_mm": 363.6})"),
       Kind::kBadValue, "run.depth_mm"},
      {"the run as a number", With(R"("run": 5)"), Kind::kBadValue, "run"},
      {"a negative step", With(R"("profile": {"step_mm": -10})"), Kind::kBadValue, "profile.step_mm"},
      {"a zero step", With(R"("profile": {"step_mm": 0})"), Kind::kBadValue, "profile.step_mm"},
      {"a negative thickness", With(R"("rib_template": {"thickness_mm": -0.5})"), Kind::kBadValue,
       "rib_template.thickness_mm"},
      {"a rib depth as text", With(R"("rib_template": {"rib_depth_mm": "30"})"), Kind::kBadValue,
       "rib_template.rib_depth_mm"},
      {"a negative taper", With(R"("feed": {"edge_taper_db": -3})"), Kind::kBadValue, "feed.edge_taper_db"},
      {"a bad paper", With(R"("rib_template": {"paper": "a5"})"), Kind::kBadValue, "rib_template.paper"},
      {"a paper in capitals", With(R"("rib_template": {"paper": "A4"})"), Kind::kBadValue, "rib_template.paper"},
      {"a paper as a number", With(R"("rib_template": {"paper": 4})"), Kind::kBadValue, "rib_template.paper"},
      {"a bad focal mode", With(R"("focal": {"mode": "f/d", "value": 0.5})"), Kind::kBadValue, "focal.mode"},
      {"a focal length without its value", With(R"("focal": {"mode": "focal_length"})"), Kind::kBadValue,
       "focal.value"},
      {"an F/D without its value", With(R"("focal": {"mode": "f_over_d"})"), Kind::kBadValue, "focal.value"},
      {"an F/D of 0", With(R"("focal": {"mode": "f_over_d", "value": 0})"), Kind::kBadValue, "focal.value"},
      {"points as an object", With(R"("measured_points": {"0": [0, 0]})"), Kind::kBadValue, "measured_points"},
      {"a point of 3 numbers", With(R"("measured_points": [[0, 0], [1, 2, 3]])"), Kind::kBadValue,
       "measured_points[1]"},
      {"a point of 1 number", With(R"("measured_points": [[5]])"), Kind::kBadValue, "measured_points[0]"},
      {"a point as a number", With(R"("measured_points": [[0, 0], [1, 1], 7])"), Kind::kBadValue, "measured_points[2]"},
      {"a point with text", With(R"("measured_points": [[0, "1"]])"), Kind::kBadValue, "measured_points[0]"},
      {"a point beyond +1e6 mm", With(R"("measured_points": [[0, 0], [1000000.0000001, 0]])"), Kind::kBadValue,
       "measured_points[1]"},
      {"a point beyond -1e6 mm", With(R"("measured_points": [[0, -1e6], [0, -1.000001e6]])"), Kind::kBadValue,
       "measured_points[1]"},
      {"too many points", With(Points(design::kMaxMeasuredPoints + 1, "[0,0]")), Kind::kBadValue, "measured_points"},
      {"an unknown feed", With(R"("feed": {"model": "horn"})"), Kind::kBadValue, "feed.model"},
      {"a feed model as a number", With(R"("feed": {"model": 2})"), Kind::kBadValue, "feed.model"},
      {"an unknown polarisation", With(R"("feed": {"polarization": "circular"})"), Kind::kBadValue,
       "feed.polarization"},
      {"a polarisation in capitals", With(R"("feed": {"polarization": "Across"})"), Kind::kBadValue,
       "feed.polarization"},
      {"a polarisation as a number", With(R"("feed": {"polarization": 1})"), Kind::kBadValue, "feed.polarization"},
      {"a zero slot width", With(R"("feed": {"slot_width_mm": 0})"), Kind::kBadValue, "feed.slot_width_mm"},
      {"a negative slot width", With(R"("feed": {"slot_width_mm": -200})"), Kind::kBadValue, "feed.slot_width_mm"},
      {"a slot width as text", With(R"("feed": {"slot_width_mm": "200"})"), Kind::kBadValue, "feed.slot_width_mm"},
      {"a zero screen spacing", With(R"("feed": {"screen": {"spacing_mm": 0}})"), Kind::kBadValue,
       "feed.screen.spacing_mm"},
      {"a screen width as text", With(R"("feed": {"screen": {"width_mm": "100"}})"), Kind::kBadValue,
       "feed.screen.width_mm"},
      {"the screen as a number", With(R"("feed": {"screen": 5})"), Kind::kBadValue, "feed.screen"},
      {"a negative corner angle", With(R"("feed": {"corner": {"angle_deg": -90}})"), Kind::kBadValue,
       "feed.corner.angle_deg"},
      {"a corner side of 1e400", With(R"("feed": {"corner": {"side_mm": 1e400}})"), Kind::kNotJson, ""},
      {"a row of two numbers", With(R"("feed": {"measured": {"rows": [[0, 0, 0], [10, -1]]}})"), Kind::kBadValue,
       "feed.measured.rows[1]"},
      {"a row with text", With(R"("feed": {"measured": {"rows": [["0", 0, 0]]}})"), Kind::kBadValue,
       "feed.measured.rows[0]"},
      {"rows as an object", With(R"("feed": {"measured": {"rows": {"0": [0, 0, 0]}}})"), Kind::kBadValue,
       "feed.measured.rows"},
      {"a reference as text", With(R"("feed": {"measured": {"phase_reference_mm": "0"}})"), Kind::kBadValue,
       "feed.measured.phase_reference_mm"},
      {"half a strut", With(R"("feed": {"struts": {"per_station": 1.5}})"), Kind::kBadValue,
       "feed.struts.per_station"},
      {"minus one strut", With(R"("feed": {"struts": {"per_station": -1}})"), Kind::kBadValue,
       "feed.struts.per_station"},
      {"nine struts at a station", With(R"("feed": {"struts": {"per_station": 9}})"), Kind::kBadValue,
       "feed.struts.per_station"},
      {"too many stations", With(R"("feed": {"struts": {"stations": 10001}})"), Kind::kBadValue,
       "feed.struts.stations"},
      {"stations as text", With(R"("feed": {"struts": {"stations": "3"}})"), Kind::kBadValue, "feed.struts.stations"},
      {"a negative strut width", With(R"("feed": {"struts": {"width_mm": -1}})"), Kind::kBadValue,
       "feed.struts.width_mm"},
      {"struts from the sides", With(R"("feed": {"struts": {"from": "sides"}})"), Kind::kBadValue,
       "feed.struts.from"},
  };
  // ASSERT_NE ends the whole test at the first case that parses, and SCOPED_TRACE then names that
  // case.
  for (const Corrupt& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignFileRead read = ParseDesignFile(QByteArray::fromStdString(c.bytes));
    const auto* problem = std::get_if<DesignFileProblem>(&read);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->kind, c.kind);
    EXPECT_EQ(problem->key, c.key);
  }
}

TEST(DesignFile, TheProblemSaysWhereAndWhichVersion) {
  const auto problem = [](const std::string& bytes) {
    return std::get<DesignFileProblem>(ParseDesignFile(QByteArray::fromStdString(bytes)));
  };
  const DesignFileProblem newer = problem(R"({"format": "parcyl-design", "version": 5})");
  EXPECT_EQ(newer.version, 5);
  // Too large a number for any version: newer, with no number to name.
  EXPECT_EQ(problem(R"({"format": "parcyl-design", "version": 1e300})").version, 0);
  // A bad value in a file of the current version reports that version.
  EXPECT_EQ(problem(With(RunWithWidth("0"))).version, kDesignFileVersion);
  const std::string twice = R"({"format": "parcyl-design", "version": 3,, })";
  const DesignFileProblem not_json = problem(twice);
  EXPECT_EQ(not_json.kind, Kind::kNotJson);
  // At the second comma, or just past it.
  const auto comma = static_cast<long long>(twice.find(",,")) + 1;
  // The second comma sits at find(",,") + 1. The reader may name that byte or the one after it, so
  // both are allowed.
  EXPECT_GE(not_json.offset, comma);
  EXPECT_LE(not_json.offset, comma + 1);
  EXPECT_FALSE(not_json.detail.empty());
}

// A number beyond a double is no value: refused as JSON by Qt's reader or
// as a bad value, never read as infinity.
TEST(DesignFile, ANumberBeyondADoubleIsRefused) {
  for (const std::string& bytes :
       {With(RunWithWidth("1e400")), With(RunWithWidth("-1e400")), With(R"("feed": {"edge_taper_db": 1e999})"),
        With(R"("measured_points": [[0, 1e400]])")}) {
    SCOPED_TRACE(bytes);
    const DesignFileRead read = ParseDesignFile(QByteArray::fromStdString(bytes));
    const auto* problem = std::get_if<DesignFileProblem>(&read);
    ASSERT_NE(problem, nullptr);
    // Either kind passes, since the reader or the value check may catch the overflow. What must
    // never happen is that the file parses.
    EXPECT_TRUE(problem->kind == Kind::kNotJson || problem->kind == Kind::kBadValue) << static_cast<int>(problem->kind);
  }
}

TEST(DesignFile, AFileCutShortAnywhereIsRefusedAsJson) {
  // The file is over 200 bytes, so each cut point listed below is distinct and falls inside the
  // text.
  const QByteArray whole = DesignFileBytes(Designs()[4]);
  ASSERT_GT(whole.size(), 200);
  // The last byte is the closing newline: without it the file is whole.
  for (const qsizetype length :
       {qsizetype{1}, qsizetype{10}, whole.size() / 4, whole.size() / 2, 3 * whole.size() / 4, whole.size() - 2}) {
    SCOPED_TRACE(length);
    const DesignFileRead read = ParseDesignFile(whole.left(length));
    const auto* problem = std::get_if<DesignFileProblem>(&read);
    ASSERT_NE(problem, nullptr);
    // Even the longest cut, size()-2, drops one byte before the trailing newline, and the test
    // requires that cut to be refused as JSON too.
    EXPECT_EQ(problem->kind, Kind::kNotJson);
    // Qt names the byte where the text ended, or the one just after it.
    EXPECT_LE(problem->offset, length + 1);
  }
}

TEST(DesignFile, TheWholeMostOfPointsIsRead) {
  // Exactly kMaxMeasuredPoints points, each at the ±1e6 bound, are accepted; one more is refused
  // at "measured_points".
  const std::string bytes = With(Points(design::kMaxMeasuredPoints, "[1e6,-1e6]"));
  const DesignFile file = Parsed(QByteArray::fromStdString(bytes));
  ASSERT_EQ(file.inputs.points->size(), design::kMaxMeasuredPoints);
  EXPECT_EQ(file.inputs.points->back(), (design::DepthPoint{1e6, -1e6}));
}

// Each test's files get their own prefix in gtest's temporary directory.
std::string ScratchPath(const std::string& name) { return ::testing::TempDir() + "design_file_test_" + name; }

TEST(DesignFile, ReadFromDisk) {
  const std::string path = ScratchPath("dish.parcyl");
  const DesignFile design = Designs()[5];
  {
    const QByteArray bytes = DesignFileBytes(design);
    // Binary mode writes the bytes unchanged on every platform. The inner scope closes the stream,
    // and so flushes it, before ReadDesignFile opens the file.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
  }
  const DesignFileRead read = ReadDesignFile(path);
  ASSERT_TRUE(std::holds_alternative<DesignFile>(read));
  EXPECT_EQ(std::get<DesignFile>(read), design);
  // Removed only when the assertions above pass, because a failed ASSERT returns before this line.
  std::remove(path.c_str());
}

TEST(DesignFile, AFileThatCannotBeReadSaysWhy) {
  // The result of mkdir is not checked, because a directory left from an earlier run serves this
  // test just as well.
  const std::string folder = ScratchPath("folder");
  ::mkdir(folder.c_str(), 0700);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {{ScratchPath("no-such-file.parcyl"), "No such file or directory"}, {folder, "Is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const DesignFileRead read = ReadDesignFile(c.path);
    const auto* problem = std::get_if<DesignFileProblem>(&read);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->kind, Kind::kCannotRead);
    // The detail must be the system's error text for each case: a missing file for the first path
    // and a directory for the second.
    EXPECT_EQ(problem->detail, c.reason);
  }
  ::rmdir(folder.c_str());
}

}  // namespace
}  // namespace parcyl::project
