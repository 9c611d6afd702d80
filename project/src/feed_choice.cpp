/*
 * Turns the saved feed settings into a design::LineFeed for a given reflector. Cos-q solves its
 * exponent from the edge taper. Screen and corner feeds fill each unset size from defaults scaled
 * by the wavelength, a measured feed carries its rows and reference, and a slot takes its width or
 * a default. Every result then passes CheckLineFeed at the reflector frequency, and any failure is
 * returned as a FeedChoiceProblem. FullWaveFeedFor always builds a screen feed with the same
 * defaulting, whatever model is chosen.
 */
#include "parcyl/project/feed_choice.h"

namespace parcyl::project {

std::variant<design::LineFeed, FeedChoiceProblem> LineFeedFor(const FeedSettings& settings,
                                                              const design::ReflectorInputs& reflector) {
  // The wavelength sets the default sizes for the screen, corner and slot cases.
  const double lambda = design::WavelengthMm(reflector.frequency_mhz);
  const design::FieldPolarization polarization = FirstRowField(settings.polarization);
  // 1. and 2.
  design::LineFeed feed;
  switch (settings.model) {
    case FeedModel::kCosQ: {
      const auto taper = design::SolveFeedTaper({reflector.aperture_mm, reflector.width_mm, reflector.frequency_mhz,
                                                 reflector.focal_length_mm, settings.edge_taper_db});
      // A taper that cannot be solved is passed on as the choice's problem.
      if (const auto* problem = std::get_if<design::EstimateProblem>(&taper)) return FeedChoiceProblem{*problem};
      feed = design::CosQFeed{std::get<design::FeedTaper>(taper).feed_exponent, polarization};
      break;
    }
    case FeedModel::kLine: feed = design::DipoleRowFeed{polarization}; break;
    case FeedModel::kDipoleScreen: {
      const design::ScreenFeed defaults = design::DefaultScreenFeed(lambda);
      feed = design::ScreenFeed{settings.screen_spacing_mm.value_or(defaults.spacing_mm),
                                settings.screen_width_mm.value_or(defaults.width_mm), polarization};
      break;
    }
    case FeedModel::kCorner: {
      const design::CornerFeed defaults = design::DefaultCornerFeed(lambda);
      feed = design::CornerFeed{settings.corner_angle_deg.value_or(defaults.angle_deg),
                                settings.corner_side_mm.value_or(defaults.side_mm),
                                settings.corner_spacing_mm.value_or(defaults.spacing_mm), polarization};
      break;
    }
    case FeedModel::kMeasured:
      feed = design::MeasuredFeed{settings.measured_rows, settings.measured_reference_mm, polarization};
      break;
    case FeedModel::kSlot:
      // Only the slot is built without the polarisation derived above.
      feed = design::SlotFeed{settings.slot_width_mm.value_or(design::DefaultSlotFeed(lambda).width_mm)};
      break;
  }
  // 3.
  if (auto problem = design::CheckLineFeed(feed, reflector.frequency_mhz)) return FeedChoiceProblem{*problem};
  return feed;
}

// Ignores settings.model, so the result is a screen feed even when another model is chosen.
design::ScreenFeed FullWaveFeedFor(const FeedSettings& settings, double lambda_mm) {
  const design::ScreenFeed defaults = design::DefaultScreenFeed(lambda_mm);
  return {settings.screen_spacing_mm.value_or(defaults.spacing_mm), settings.screen_width_mm.value_or(defaults.width_mm),
          FirstRowField(settings.polarization)};
}

}  // namespace parcyl::project
