// Every input of one design, as the document holds it: the main window's
// run (D, W, f and the F and H it stored), the focal length chosen for the
// reflector, the profile table's step, the rib template's settings, the
// feed's settings and the measured depths. One value type: the document
// hands a copy of it to each background job.
//
// The focal length is a choice:
//   kFollowRun    F and H as the run stored them (F ≈ 4D/11, H = D²/16F);
//   kFocalLength  F = value mm;
//   kFocalRatio   F = value·D (F/D).
// A chosen F gives the depth H = D²/16F of the same parabola y² = 4Fx.
//
//   DesignInputs in = DefaultDesignInputs({1000, 2000, 1296, 4000.0 / 11, 171.875});
//   in.focal = {FocalMode::kFocalRatio, 0.5};
//   ChosenReflector(in)  // {1000, 2000, 1296, 500, 125}
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "parcyl/design/geometry.h"
#include "parcyl/design/line_feed.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::project {

enum class FocalMode { kFollowRun, kFocalLength, kFocalRatio };

struct FocalChoice {
  FocalMode mode = FocalMode::kFollowRun;
  double value = 0;  // mm for kFocalLength, F/D for kFocalRatio
  friend bool operator==(const FocalChoice&, const FocalChoice&) = default;
};

struct RibSettings {
  double thickness_mm = 0;  // t
  double rib_depth_mm = 0;  // b
  drawing::Paper paper = drawing::Paper::A4;
  friend bool operator==(const RibSettings&, const RibSettings&) = default;
};

// The feed (line_feed.h): its model and the sizes of each model, kept
// while another model is chosen, so that switching back loses nothing.
// A size left unset follows the wavelength: the defaults of input_ranges.h
// (s = λ/4, b = λ/2 for the screen; α = 90°, s = λ/2, L = λ for the
// corner; b = λ for the slot's wall), so that a new frequency moves a
// default feed with it. The polarisation is the feed's: the dipole feeds,
// cos-q and measured take it (E along the focal line by default); the slot
// is always across.
enum class FeedModel { kCosQ, kLine, kDipoleScreen, kCorner, kMeasured, kSlot };

// Each model's one name: the design file's "feed.model" and parcyl-calc's
// --feed word.
struct FeedModelName {
  std::string_view name;
  FeedModel model;
};
inline constexpr FeedModelName kFeedModelNames[] = {{"cos-q", FeedModel::kCosQ},
                                                    {"line", FeedModel::kLine},
                                                    {"dipole-screen", FeedModel::kDipoleScreen},
                                                    {"corner", FeedModel::kCorner},
                                                    {"measured", FeedModel::kMeasured},
                                                    {"slot", FeedModel::kSlot}};

// "dipole-screen" for kDipoleScreen.
constexpr std::string_view NameOfFeedModel(FeedModel model) {
  for (const FeedModelName& entry : kFeedModelNames) {
    if (entry.model == model) return entry.name;
  }
  return kFeedModelNames[0].name;
}

// The feed's polarisation as a design holds it: one row of dipoles with E
// along or across the focal line, or crossed: a row each way, sharing
// their centre (crossed_feed.h), of the dipole feeds alone. A crossed
// feed's figures of one beam (its pattern, its construction, the fit's
// defocus loss) are its first row's, E along.
enum class FeedPolarization { kAlong, kAcross, kCrossed };

// Each polarisation's one name: the design file's "feed.polarization" and
// parcyl-calc's --polarization word.
struct PolarizationName {
  std::string_view name;
  FeedPolarization polarization;
};
inline constexpr PolarizationName kPolarizationNames[] = {{"along", FeedPolarization::kAlong},
                                                          {"across", FeedPolarization::kAcross},
                                                          {"crossed", FeedPolarization::kCrossed}};

// "across" for kAcross.
constexpr std::string_view NameOfPolarization(FeedPolarization polarization) {
  for (const PolarizationName& entry : kPolarizationNames) {
    if (entry.polarization == polarization) return entry.name;
  }
  return kPolarizationNames[0].name;
}

// The field of the feed's one row, or of a crossed feed's first row.
constexpr design::FieldPolarization FirstRowField(FeedPolarization polarization) {
  return polarization == FeedPolarization::kAcross ? design::FieldPolarization::kEAcross
                                                   : design::FieldPolarization::kEAlong;
}

// Where the struts start: at the rims or at the vertex; each runs to the
// feed.
enum class StrutBase { kRims, kVertex };

// Each base's one name: the design file's "feed.struts.from" and
// parcyl-calc's --struts-from word.
struct StrutBaseName {
  std::string_view name;
  StrutBase base;
};
inline constexpr StrutBaseName kStrutBaseNames[] = {{"rims", StrutBase::kRims}, {"vertex", StrutBase::kVertex}};

// n struts at each of the stations along W (trough_po.h, step 6).
struct StrutSettings {
  int per_station = 0;  // n; 0: no struts
  int stations = 0;
  double width_mm = 0;  // w, each strut's width as the aperture sees it
  StrutBase base = StrutBase::kRims;
  friend bool operator==(const StrutSettings&, const StrutSettings&) = default;
};

struct FeedSettings {
  FeedModel model = FeedModel::kCosQ;
  FeedPolarization polarization = FeedPolarization::kAlong;  // all but the slot; crossed: the dipole feeds
  double edge_taper_db = 0;                   // cos-q: T, the edge against the centre
  std::optional<double> screen_spacing_mm;    // dipole-screen: s
  std::optional<double> screen_width_mm;      // dipole-screen: b
  std::optional<double> corner_angle_deg;     // corner: α
  std::optional<double> corner_side_mm;       // corner: L
  std::optional<double> corner_spacing_mm;    // corner: s, dipoles to apex
  std::vector<design::MeasuredFeedRow> measured_rows;  // measured: the table as read
  double measured_reference_mm = 0;           // measured: x_r (line_feed.h)
  std::optional<double> slot_width_mm;        // slot: b, the wall
  StrutSettings struts;
  friend bool operator==(const FeedSettings&, const FeedSettings&) = default;
};

using MeasuredPoints = std::shared_ptr<const std::vector<design::DepthPoint>>;

struct DesignInputs {
  design::ReflectorInputs run{};  // D, W, f and the run's own F and H
  FocalChoice focal;
  double profile_step_mm = 0;
  RibSettings rib;
  FeedSettings feed;
  MeasuredPoints points;  // never null; shared, so that a copy is cheap

  // Equal values; the points compared by value.
  friend bool operator==(const DesignInputs& a, const DesignInputs& b) {
    return a.run == b.run && a.focal == b.focal && a.profile_step_mm == b.profile_step_mm && a.rib == b.rib &&
           a.feed == b.feed && (a.points == b.points || *a.points == *b.points);
  }
};

// The run with every other input at its default (input_ranges.h); the
// feed is the dipole-screen at sizes that follow λ.
DesignInputs DefaultDesignInputs(const design::ReflectorInputs& run);

// D, W, f and the chosen F with its depth.
design::ReflectorInputs ChosenReflector(const DesignInputs& inputs);

}  // namespace parcyl::project
