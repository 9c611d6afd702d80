/*
 * Turns a design into a versioned JSON document and back again. DesignFileBytes writes one object
 * per section and serialises it with indentation. ParseDesignFile checks the size, the JSON, the
 * format tag and the version. It then applies the upgrade steps in turn from the file's version to
 * the current one. Finally ReadNewest fills DefaultDesignInputs with every value present. All
 * ObjectReader instances in one read share a single optional fault, so the first bad value stops
 * every later read and is returned with its dotted key path and the file's own version.
 */
#include "parcyl/project/design_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "parcyl/design/input_ranges.h"
#include "parcyl/files/read_file.h"

namespace parcyl::project {
namespace {

// Written by DesignFileBytes and required by ParseDesignFile; any other "format" string, or none,
// is reported as kNotADesign.
constexpr char kFormatName[] = "parcyl-design";

struct FocalModeName {
  std::string_view name;
  FocalMode mode;
};
// NameIn writes the names in this table and ObjectReader::Word reads them back, so renaming an
// entry changes which files can be read.
constexpr FocalModeName kFocalModeNames[] = {
    {"run", FocalMode::kFollowRun}, {"focal_length", FocalMode::kFocalLength}, {"f_over_d", FocalMode::kFocalRatio}};

// Every problem starts with its trailing field zero; ParseDesignFile sets the version on any
// problem it returns after reading the version.
DesignFileProblem Fault(DesignFileProblem::Kind kind, std::string key = {}, std::string detail = {},
                        long long offset = 0) {
  return DesignFileProblem{kind, std::move(key), std::move(detail), offset, 0};
}

// Table names are compared through this conversion, so they must be Latin-1 text.
QString Key(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// ---- Writing -------------------------------------------------------------

QJsonObject RunObject(const design::ReflectorInputs& run) {
  // All five figures are always written, because ReadNewest rejects a run object that lacks any
  // one of them.
  return {{"aperture_mm", run.aperture_mm},
          {"width_mm", run.width_mm},
          {"frequency_mhz", run.frequency_mhz},
          {"focal_length_mm", run.focal_length_mm},
          {"depth_mm", run.depth_mm}};
}

// The name of `value` in `table` (every value has one).
template <typename Entry, std::size_t N, typename Value>
QString NameIn(const Entry (&table)[N], Value value, Value Entry::*member) {
  // Linear search; when no entry matches, the first entry's name is written, and that name reads
  // back as the first entry's value.
  for (const Entry& entry : table) {
    if (entry.*member == value) return Key(entry.name);
  }
  return Key(table[0].name);
}

// The sizes that are set; an unset one follows the wavelength.
void InsertSet(QJsonObject& object, const char* key, const std::optional<double>& value) {
  // An unset size writes no key, so OptionalNumber leaves it unset on reading and it again follows
  // the wavelength.
  if (value) object.insert(QLatin1String(key), *value);
}

// Each measured row is written as a three-element array of angle, level and phase, the layout
// ReadMeasuredFeed requires; an unset slot width is written as null, which reads back as unset.
QJsonObject FeedObject(const FeedSettings& feed) {
  QJsonObject screen, corner;
  InsertSet(screen, "spacing_mm", feed.screen_spacing_mm);
  InsertSet(screen, "width_mm", feed.screen_width_mm);
  InsertSet(corner, "angle_deg", feed.corner_angle_deg);
  InsertSet(corner, "side_mm", feed.corner_side_mm);
  InsertSet(corner, "spacing_mm", feed.corner_spacing_mm);
  QJsonArray rows;
  for (const design::MeasuredFeedRow& row : feed.measured_rows) {
    rows.append(QJsonArray{row.angle_deg, row.level_db, row.phase_deg});
  }
  return {{"model", Key(NameOfFeedModel(feed.model))},
          {"polarization", Key(NameOfPolarization(feed.polarization))},
          {"edge_taper_db", feed.edge_taper_db},
          {"screen", screen},
          {"corner", corner},
          {"measured", QJsonObject{{"phase_reference_mm", feed.measured_reference_mm}, {"rows", rows}}},
          {"slot_width_mm", feed.slot_width_mm ? QJsonValue(*feed.slot_width_mm) : QJsonValue(QJsonValue::Null)},
          {"struts", QJsonObject{{"per_station", feed.struts.per_station},
                                 {"stations", feed.struts.stations},
                                 {"width_mm", feed.struts.width_mm},
                                 {"from", NameIn(kStrutBaseNames, feed.struts.base, &StrutBaseName::base)}}}};
}

// ---- Upgrades ------------------------------------------------------------

// kUpgrades[v - 1] turns a file of version v into one of version v + 1;
// a new version adds its step here, and a test opens a file of the one
// before.
using Upgrade = std::function<void(QJsonObject&)>;

// 1 → 2: version 1 knew one feed, cos^q ψ from the edge taper. Its designs
// keep that feed, so that they open with the figures they were saved with;
// a new design takes the dipoles before a screen.
void UpgradeFrom1(QJsonObject& root) {
  const QJsonValue feed = root.value(QLatin1String("feed"));
  // A missing or non-object feed becomes an object holding only the model; its other fields take
  // their defaults in ReadFeed.
  QJsonObject upgraded = feed.isObject() ? feed.toObject() : QJsonObject{};
  upgraded.insert(QLatin1String("model"), QLatin1String("cos-q"));
  root.insert(QLatin1String("feed"), upgraded);
}

// 2 → 3: version 2 knew E along the focal line alone and no slot: its
// feed keeps that polarisation, the slot's wall follows λ.
void UpgradeFrom2(QJsonObject& root) {
  const QJsonValue feed = root.value(QLatin1String("feed"));
  if (!feed.isObject()) return;  // no feed: a new design's, as in version 2
  QJsonObject upgraded = feed.toObject();
  upgraded.insert(QLatin1String("polarization"), QLatin1String("along"));
  // A null slot width reads back as unset, so the slot width keeps following λ.
  upgraded.insert(QLatin1String("slot_width_mm"), QJsonValue(QJsonValue::Null));
  root.insert(QLatin1String("feed"), upgraded);
}

// 3 → 4: version 4 adds "crossed" to the polarisations; a file of version
// 3 holds one of the two it knew, and reads as it is.
void UpgradeFrom3(QJsonObject&) {}

const std::vector<Upgrade>& Upgrades() {
  // Built once on first use. Index v − 1 holds the step from version v, so ParseDesignFile needs
  // one entry for each version below kDesignFileVersion; these three cover versions 1 to 3.
  static const std::vector<Upgrade> upgrades{UpgradeFrom1, UpgradeFrom2, UpgradeFrom3};
  return upgrades;
}

// ---- Reading -------------------------------------------------------------

// The values of one object, each taken with its checks; the first fault is
// kept and ends the reading.
class ObjectReader {
 public:
  // Holds references to the object and to the shared fault, so a reader must not outlive either.
  // The prefix forms the reported path, e.g. "feed.struts." plus "width_mm".
  ObjectReader(const QJsonObject& object, std::string prefix, std::optional<DesignFileProblem>& fault)
      : object_(object), prefix_(std::move(prefix)), fault_(fault) {}

  // kAboveZero needs a value above 0, kZeroOrMore needs 0 or more, and kAny accepts any finite
  // number.
  enum class Least { kAboveZero, kZeroOrMore, kAny };

  // `value` keeps its default when the key is absent.
  void Number(std::string_view name, Least least, double& value) {
    // Once any reader sharing this fault has failed, every later call returns without reading.
    if (fault_ || !object_.contains(Key(name))) return;
    const QJsonValue v = object_.value(Key(name));
    const double number = v.toDouble();
    const bool in_range = least == Least::kAny || (least == Least::kAboveZero ? number > 0 : number >= 0);
    // A non-number converts to 0 and could pass the range test, so isDouble is what rejects it;
    // e.g. "5" as a string, NaN, or 0 under kAboveZero each fault.
    if (!v.isDouble() || !std::isfinite(number) || !in_range) return Fault(name);
    value = number;
  }

  // A size that may be unset: absent or null leaves it so.
  void OptionalNumber(std::string_view name, std::optional<double>& value) {
    if (fault_) return;
    const QJsonValue v = object_.value(Key(name));
    // Absent and null both mean unset; zero, a negative value or a non-number is a fault.
    if (v.isUndefined() || v.isNull()) return;
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || !(v.toDouble() > 0)) return Fault(name);
    value = v.toDouble();
  }

  // A whole number from `least` to `most`.
  void Count(std::string_view name, int least, int most, int& value) {
    if (fault_ || !object_.contains(Key(name))) return;
    const QJsonValue v = object_.value(Key(name));
    const double number = v.toDouble();
    // Must be a whole number inside [least, most]; e.g. 2.5 fails the floor test, and a string
    // fails isDouble.
    if (!v.isDouble() || number != std::floor(number) || number < least || number > most) return Fault(name);
    value = static_cast<int>(number);
  }

  // One of the names of `table`; `value` keeps its default when absent.
  template <typename Entry, std::size_t N, typename Value>
  void Word(std::string_view name, const Entry (&table)[N], Value& value) {
    if (fault_ || !object_.contains(Key(name))) return;
    // A non-string value or an unknown name matches no entry and falls through to Fault.
    const QString text = object_.value(Key(name)).toString();
    for (const Entry& entry : table) {
      if (text == Key(entry.name)) {
        // The ValueOf overloads below pick the field to copy by the entry type, so each new table
        // type needs its own overload.
        value = ValueOf(entry);
        return;
      }
    }
    Fault(name);
  }

  // The object under `name`, or none when it is absent or null.
  std::optional<QJsonObject> Object(std::string_view name) {
    if (fault_) return std::nullopt;
    const QJsonValue v = object_.value(Key(name));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    // A present value that is not an object, such as "run": 5, is a fault at that key.
    if (!v.isObject()) {
      Fault(name);
      return std::nullopt;
    }
    return v.toObject();
  }

  std::string Path(std::string_view name) const { return prefix_ + std::string(name); }

  // Overwrites any earlier fault, so callers that fault directly check for an existing fault first
  // to keep the first one.
  void Fault(std::string_view name) { fault_ = project::Fault(DesignFileProblem::Kind::kBadValue, Path(name)); }

 private:
  static FocalMode ValueOf(const FocalModeName& entry) { return entry.mode; }
  static FeedModel ValueOf(const FeedModelName& entry) { return entry.model; }
  static StrutBase ValueOf(const StrutBaseName& entry) { return entry.base; }
  static FeedPolarization ValueOf(const PolarizationName& entry) { return entry.polarization; }
  static drawing::Paper ValueOf(const drawing::PaperName& entry) { return entry.paper; }

  const QJsonObject& object_;
  std::string prefix_;
  std::optional<DesignFileProblem>& fault_;
};

// Reads the top-level array of [position, depth] pairs, which are unprefixed. Each number must be
// finite and no larger than kMaxMeasuredMm in size, and the count is capped; a bad pair gives a
// key such as "measured_points[3]".
void ReadPoints(const QJsonObject& root, DesignInputs& inputs, std::optional<DesignFileProblem>& fault) {
  const QJsonValue value = root.value(QLatin1String("measured_points"));
  if (fault || value.isUndefined() || value.isNull()) return;  // no points, as a null run is no run
  const auto bad = [&fault](const std::string& key) {
    fault = Fault(DesignFileProblem::Kind::kBadValue, key);
  };
  if (!value.isArray()) return bad("measured_points");
  const QJsonArray array = value.toArray();
  if (static_cast<std::size_t>(array.size()) > design::kMaxMeasuredPoints) return bad("measured_points");
  auto points = std::make_shared<std::vector<design::DepthPoint>>();
  points->reserve(static_cast<std::size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    // A non-array element converts to an empty array and so fails the size-2 test.
    const QJsonArray pair = array.at(i).toArray();
    const auto usable = [](const QJsonValue& v) {
      return v.isDouble() && std::isfinite(v.toDouble()) && std::fabs(v.toDouble()) <= design::kMaxMeasuredMm;
    };
    if (pair.size() != 2 || !usable(pair.at(0)) || !usable(pair.at(1))) {
      return bad("measured_points[" + std::to_string(i) + "]");
    }
    points->push_back({pair.at(0).toDouble(), pair.at(1).toDouble()});
  }
  // Replaced only after every pair has passed, so a fault leaves the default empty list.
  inputs.points = std::move(points);
}

void ReadMeasuredFeed(const QJsonObject& measured, FeedSettings& feed, std::optional<DesignFileProblem>& fault) {
  ObjectReader r(measured, "feed.measured.", fault);
  r.Number("phase_reference_mm", ObjectReader::Least::kAny, feed.measured_reference_mm);
  const QJsonValue value = measured.value(QLatin1String("rows"));
  if (fault || value.isUndefined() || value.isNull()) return;
  // Converted before the type test; a non-array gives an empty array, but the isArray check below
  // still faults it.
  const QJsonArray array = value.toArray();
  if (!value.isArray() || static_cast<std::size_t>(array.size()) > design::kMaxMeasuredFeedRows) {
    return r.Fault("rows");
  }
  std::vector<design::MeasuredFeedRow> rows;
  rows.reserve(static_cast<std::size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QJsonArray row = array.at(i).toArray();
    const auto finite = [](const QJsonValue& v) { return v.isDouble() && std::isfinite(v.toDouble()); };
    // Each row needs exactly three finite numbers; their ranges are not checked here.
    if (row.size() != 3 || !finite(row.at(0)) || !finite(row.at(1)) || !finite(row.at(2))) {
      return r.Fault("rows[" + std::to_string(i) + "]");
    }
    rows.push_back({row.at(0).toDouble(), row.at(1).toDouble(), row.at(2).toDouble()});
  }
  feed.measured_rows = std::move(rows);
}

// The feed of version 4 (design_file.h). Whether its sizes make a feed is
// the document's question, as for the run.
void ReadFeed(const QJsonObject& object, FeedSettings& feed, std::optional<DesignFileProblem>& fault) {
  // The nested readers share the same fault, so a fault in the calls below is reported only if no
  // earlier call in this order has already failed.
  ObjectReader r(object, "feed.", fault);
  r.Word("model", kFeedModelNames, feed.model);
  r.Word("polarization", kPolarizationNames, feed.polarization);
  r.Number("edge_taper_db", ObjectReader::Least::kZeroOrMore, feed.edge_taper_db);
  r.OptionalNumber("slot_width_mm", feed.slot_width_mm);
  if (const auto screen = r.Object("screen")) {
    ObjectReader s(*screen, "feed.screen.", fault);
    s.OptionalNumber("spacing_mm", feed.screen_spacing_mm);
    s.OptionalNumber("width_mm", feed.screen_width_mm);
  }
  if (const auto corner = r.Object("corner")) {
    ObjectReader c(*corner, "feed.corner.", fault);
    c.OptionalNumber("angle_deg", feed.corner_angle_deg);
    c.OptionalNumber("side_mm", feed.corner_side_mm);
    c.OptionalNumber("spacing_mm", feed.corner_spacing_mm);
  }
  if (const auto measured = r.Object("measured")) ReadMeasuredFeed(*measured, feed, fault);
  if (const auto struts = r.Object("struts")) {
    ObjectReader s(*struts, "feed.struts.", fault);
    s.Count("per_station", 0, design::kMaxStrutsPerStation, feed.struts.per_station);
    s.Count("stations", 0, design::kMaxStrutStations, feed.struts.stations);
    s.Number("width_mm", ObjectReader::Least::kZeroOrMore, feed.struts.width_mm);
    s.Word("from", kStrutBaseNames, feed.struts.base);
  }
}

// Starts from DefaultDesignInputs with no run, and each section present in the file overrides its
// defaults.
DesignFileRead ReadNewest(const QJsonObject& root) {
  std::optional<DesignFileProblem> fault;
  ObjectReader top(root, "", fault);
  DesignFile file{DefaultDesignInputs({}), false};
  DesignInputs& in = file.inputs;
  using Least = ObjectReader::Least;

  if (const auto run = top.Object("run")) {
    ObjectReader r(*run, "run.", fault);
    const char* const names[] = {"aperture_mm", "width_mm", "frequency_mhz", "focal_length_mm", "depth_mm"};
    double* const values[] = {&in.run.aperture_mm, &in.run.width_mm, &in.run.frequency_mhz, &in.run.focal_length_mm,
                              &in.run.depth_mm};
    for (int i = 0; i < 5; ++i) {
      // A run is whole or absent: each of its figures is needed.
      if (!run->contains(QLatin1String(names[i])) && !fault) r.Fault(names[i]);
      r.Number(names[i], Least::kAboveZero, *values[i]);
    }
    file.has_run = true;
  }
  if (const auto focal = top.Object("focal")) {
    ObjectReader r(*focal, "focal.", fault);
    r.Word("mode", kFocalModeNames, in.focal.mode);
    if (in.focal.mode != FocalMode::kFollowRun) {
      // Number leaves the value untouched when the key is absent, and kAboveZero never stores 0,
      // so a 0 left afterwards means the value was missing; e.g. mode "f_over_d" with no value
      // reports "focal.value".
      in.focal.value = 0;  // a chosen focal length needs its value
      r.Number("value", Least::kAboveZero, in.focal.value);
      if (in.focal.value == 0 && !fault) r.Fault("value");
    }
  }
  if (const auto profile = top.Object("profile")) {
    // The temporary reader is enough here because it reads one value and is discarded.
    ObjectReader(*profile, "profile.", fault).Number("step_mm", Least::kAboveZero, in.profile_step_mm);
  }
  if (const auto rib = top.Object("rib_template")) {
    ObjectReader r(*rib, "rib_template.", fault);
    r.Number("thickness_mm", Least::kZeroOrMore, in.rib.thickness_mm);
    r.Number("rib_depth_mm", Least::kZeroOrMore, in.rib.rib_depth_mm);
    r.Word("paper", drawing::kPaperNames, in.rib.paper);
  }
  if (const auto feed = top.Object("feed")) ReadFeed(*feed, in.feed, fault);
  // Measured points live at the root, outside every section.
  ReadPoints(root, in, fault);
  if (fault) return *fault;
  return file;
}

}  // namespace

// Always writes kDesignFileVersion. The run is null when has_run is false, and the focal value
// appears only for a mode other than kFollowRun, which matches what ReadNewest expects.
QByteArray DesignFileBytes(const DesignFile& file) {
  const DesignInputs& in = file.inputs;
  QJsonObject root{{"format", QLatin1String(kFormatName)}, {"version", kDesignFileVersion}};
  root.insert(QLatin1String("run"), file.has_run ? QJsonValue(RunObject(in.run)) : QJsonValue(QJsonValue::Null));
  QJsonObject focal{{"mode", NameIn(kFocalModeNames, in.focal.mode, &FocalModeName::mode)}};
  if (in.focal.mode != FocalMode::kFollowRun) focal.insert(QLatin1String("value"), in.focal.value);
  root.insert(QLatin1String("focal"), focal);
  root.insert(QLatin1String("profile"), QJsonObject{{"step_mm", in.profile_step_mm}});
  root.insert(QLatin1String("rib_template"), QJsonObject{{"thickness_mm", in.rib.thickness_mm},
                                                         {"rib_depth_mm", in.rib.rib_depth_mm},
                                                         {"paper", Key(drawing::NameOfPaper(in.rib.paper))}});
  root.insert(QLatin1String("feed"), FeedObject(in.feed));
  QJsonArray points;
  // in.points is dereferenced, so it must not be null; DefaultDesignInputs sets an empty list.
  for (const design::DepthPoint& point : *in.points) points.append(QJsonArray{point.position_mm, point.depth_mm});
  root.insert(QLatin1String("measured_points"), points);
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

DesignFileRead ParseDesignFile(const QByteArray& bytes) {
  using Kind = DesignFileProblem::Kind;
  // Size is checked before parsing, so oversized input never reaches the JSON parser.
  if (static_cast<std::size_t>(bytes.size()) > kMaxDesignFileBytes) return Fault(Kind::kTooLarge);
  // 1. One JSON object.
  QJsonParseError error{};
  const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    // The detail and offset come from the parser's own report.
    return Fault(Kind::kNotJson, {}, error.errorString().toStdString(), error.offset);
  }
  if (!json.isObject()) return Fault(Kind::kNotADesign);
  QJsonObject root = json.object();
  // 2. Ours, and of a version this program knows.
  if (root.value(QLatin1String("format")).toString() != QLatin1String(kFormatName)) {
    return Fault(Kind::kNotADesign);
  }
  const QJsonValue version_value = root.value(QLatin1String("version"));
  const double version = version_value.toDouble();
  // The version must be a whole number of 1 or more; e.g. 2.5, 0 or "3" as a string gives
  // kNoVersion.
  if (!version_value.isDouble() || version != std::floor(version) || version < 1) {
    return Fault(Kind::kNoVersion);
  }
  if (version > kDesignFileVersion) {
    DesignFileProblem newer = Fault(Kind::kNewerVersion);
    // A very large version is reported as 0, so the conversion to int stays in range.
    newer.version = version < 1e9 ? static_cast<int>(version) : 0;
    return newer;
  }
  // 3. Older versions, step by step.
  for (int v = static_cast<int>(version); v < kDesignFileVersion; ++v) Upgrades()[static_cast<std::size_t>(v - 1)](root);
  // 4. The values.
  DesignFileRead read = ReadNewest(root);
  // Problems carry the file's original version, not the upgraded one. With three upgrade steps, a
  // version 2 file runs UpgradeFrom2 and then UpgradeFrom3 before ReadNewest.
  if (auto* problem = std::get_if<DesignFileProblem>(&read)) problem->version = static_cast<int>(version);
  return read;
}

DesignFileRead ReadDesignFile(const std::string& path) {
  auto read = files::ReadWholeFile(path, kMaxDesignFileBytes);
  if (const auto* failure = std::get_if<files::ReadFailure>(&read)) {
    // The same byte limit as ParseDesignFile, applied while reading the file.
    if (failure->too_large) return Fault(DesignFileProblem::Kind::kTooLarge);
    return Fault(DesignFileProblem::Kind::kCannotRead, {}, failure->reason);
  }
  const std::string& bytes = std::get<std::string>(read);
  // fromRawData wraps the bytes without copying, so `read` must stay alive until ParseDesignFile
  // returns, as it does here.
  return ParseDesignFile(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace parcyl::project
