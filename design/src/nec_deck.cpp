#include "parcyl/design/nec_deck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>
#include <system_error>
#include <vector>

#include "parcyl/design/feed_construction.h"

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

constexpr double kPi = std::numbers::pi;

std::optional<NecDeckProblem> OutOfRange(NecDeckInput input, double value, double least, double most) {
  if (!std::isfinite(value)) return NecDeckProblem{NecDeckProblemKind::kNotFinite, input, value, 0, std::nullopt};
  if (value < least) return NecDeckProblem{NecDeckProblemKind::kOutOfRange, input, value, least, std::nullopt};
  if (value > most) return NecDeckProblem{NecDeckProblemKind::kOutOfRange, input, value, most, std::nullopt};
  return std::nullopt;
}

// How many equal parts of at most `longest` a length takes (steps 1, 2):
// a length of n parts exactly, give or take a rounding, takes n, not n + 1.
std::size_t Parts(double length, double longest) {
  return static_cast<std::size_t>(std::max(1.0, std::ceil(length / longest * (1 - 1e-12))));
}

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Wire {
  int tag = 0;
  std::size_t segments = 0;
  Point3 start;
  Point3 end;
  double radius_mm = 0;
};

// The cards' text. Numbers through std::to_chars (no locale), each checked
// finite: one that is not marks the whole deck unwritable.
class CardWriter {
 public:
  void Comment(std::string_view text) {
    text_ += "CM ";
    text_ += text;
    text_ += '\n';
  }
  void Card(std::string_view name) { text_ += name; }
  void Int(long long value) {
    std::array<char, 24> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text_ += ' ';
    text_.append(buffer.data(), end);
    (void)error;  // 24 characters hold any long long
  }
  void Real(double value) {
    if (!std::isfinite(value)) finite_ = false;
    std::array<char, 32> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 10);
    if (error != std::errc{}) finite_ = false;
    text_ += ' ';
    text_.append(buffer.data(), end);
  }
  void EndCard() { text_ += '\n'; }
  bool finite() const { return finite_; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  bool finite_ = true;
};

// Step 2: the wire grid of one conductor (a polyline of the profile plane)
// drawn along z from −half_length to half_length.
void AddGrid(const Polyline& conductor, double half_length, double lambda, int tag, std::vector<Wire>& wires) {
  const double longest = lambda * kNecGridSpacingInWavelengths;
  // The nodes across: every edge in equal parts of at most λ/10, the wire
  // at a free end of the polyline 2a = h/π inside it (h the gap beside it),
  // and each node's gap to the one before.
  const std::size_t edges = conductor.vertices.size() - 1;
  std::vector<Point2> nodes;
  std::vector<double> gap_before;
  for (std::size_t e = 0; e < edges; ++e) {
    const Point2 a = conductor.vertices[e];
    const Point2 b = conductor.vertices[e + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const bool free_start = e == 0;
    const bool free_end = e + 1 == edges;
    const std::size_t parts = Parts(length, longest);
    const double gap = length / (static_cast<double>(parts) + ((free_start ? 1 : 0) + (free_end ? 1 : 0)) / kPi);
    const double first = free_start ? gap / kPi : 0;
    for (std::size_t i = free_start ? 0 : 1; i <= parts; ++i) {
      const double t = (first + gap * static_cast<double>(i)) / length;
      nodes.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      gap_before.push_back(i == 0 ? 0 : gap);
    }
  }
  gap_before.push_back(0);  // after the last node
  const std::size_t along = Parts(2 * half_length, longest);
  const double step_along = 2 * half_length / static_cast<double>(along);
  // The wires along the line: one per node, each segment ending on a row of
  // wires across; radius from the spacing across (equal area).
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const double beside = gap_before[n] == 0 || gap_before[n + 1] == 0 ? gap_before[n] + gap_before[n + 1]
                                                                       : (gap_before[n] + gap_before[n + 1]) / 2;
    wires.push_back({tag, along, {nodes[n].x, nodes[n].y, -half_length}, {nodes[n].x, nodes[n].y, half_length},
                     beside / (2 * kPi)});
  }
  // The wires across: one segment from node to node at every row, so that
  // each end meets a junction of the wires along (NEC joins wire ends only);
  // radius from the spacing along.
  for (std::size_t row = 0; row <= along; ++row) {
    const double z = -half_length + step_along * static_cast<double>(row);
    for (std::size_t n = 1; n < nodes.size(); ++n) {
      wires.push_back({tag, 1, {nodes[n - 1].x, nodes[n - 1].y, z}, {nodes[n].x, nodes[n].y, z}, step_along / (2 * kPi)});
    }
  }
}

}  // namespace

double DefaultNecDipoleLengthMm(double wavelength_mm, double wire_radius_mm) {
  return ResonantDipoleLengthInWavelengths(2 * wire_radius_mm / wavelength_mm) * wavelength_mm;
}
double DefaultNecWireRadiusMm(double wavelength_mm) { return kDefaultNecWireRadiusInWavelengths * wavelength_mm; }

std::variant<std::string, NecDeckProblem> NecDeck(const NecDeckInputs& inputs) {
  if (auto p = OutOfRange(NecDeckInput::kFrequency, inputs.frequency_mhz, kMinFrequencyMhz, kMaxFrequencyMhz)) return *p;
  const double lambda = WavelengthMm(inputs.frequency_mhz);
  if (!std::holds_alternative<ScreenFeed>(inputs.feed) && !std::holds_alternative<CornerFeed>(inputs.feed)) {
    return NecDeckProblem{NecDeckProblemKind::kNoConductors, NecDeckInput::kFeed, 0, 0, std::nullopt};
  }
  if (auto p = CheckLineFeed(inputs.feed, inputs.frequency_mhz)) {
    return NecDeckProblem{NecDeckProblemKind::kFeed, NecDeckInput::kFeed, 0, 0, *p};
  }
  if (auto p = OutOfRange(NecDeckInput::kDipoles, static_cast<double>(inputs.dipoles),
                          static_cast<double>(kMinNecDipoles), static_cast<double>(kMaxNecDipoles))) {
    return *p;
  }
  const double radius = inputs.wire_radius_mm.value_or(DefaultNecWireRadiusMm(lambda));
  if (auto p = OutOfRange(NecDeckInput::kWireRadius, radius, kMinNecWireRadiusInWavelengths * lambda,
                          kMaxNecWireRadiusInWavelengths * lambda)) {
    return *p;
  }
  const double length = inputs.dipole_length_mm.value_or(DefaultNecDipoleLengthMm(lambda, radius));
  if (auto p = OutOfRange(NecDeckInput::kDipoleLength, length, kMinNecDipoleLengthInWavelengths * lambda,
                          kMaxNecDipoleLengthInWavelengths * lambda)) {
    return *p;
  }
  const double spacing = inputs.spacing_mm.value_or(kNecDipoleSpacingInWavelengths * lambda);
  if (auto p = OutOfRange(NecDeckInput::kSpacing, spacing, length + kMinNecDipoleGapInWavelengths * lambda,
                          kMaxNecDipoleSpacingInWavelengths * lambda)) {
    return *p;
  }

  // Step 1: the dipoles, tags 1 to N, centred in cells of length d along z.
  const int count = inputs.dipoles;
  std::size_t dipole_segments = Parts(length, lambda * kNecDipoleSegmentInWavelengths);
  if (dipole_segments % 2 == 0) ++dipole_segments;  // a centre segment for the source
  std::vector<Wire> wires;
  for (int i = 0; i < count; ++i) {
    const double z = (i - (count - 1) / 2.0) * spacing;
    wires.push_back({i + 1, dipole_segments, {0, 0, z - length / 2}, {0, 0, z + length / 2}, radius});
  }
  // Step 2: the conductors as wire grids, as long as the row.
  const double half_length = count * spacing / 2;
  for (const Polyline& conductor : FeedConductors(inputs.feed, 0)) {
    AddGrid(conductor, half_length, lambda, count + 1, wires);
  }
  std::size_t segments = 0;
  for (const Wire& w : wires) segments += w.segments;
  if (segments > kMaxNecSegments) {
    return NecDeckProblem{NecDeckProblemKind::kTooManySegments, NecDeckInput::kFeed, static_cast<double>(segments),
                          static_cast<double>(kMaxNecSegments), std::nullopt};
  }

  // Step 3: the cards.
  CardWriter deck;
  deck.Comment(std::holds_alternative<ScreenFeed>(inputs.feed) ? "parcyl: a section of the dipole-screen line feed"
                                                               : "parcyl: a section of the corner line feed");
  deck.Comment("Dipoles (tags 1 to N) along z at x = y = 0, all fed in phase on their centre segments;");
  deck.Comment("the conductors as wire grids (the last tag) behind them at +x; dimensions in mm (GS).");
  deck.Comment("The reflector lies towards -x: psi (from the feed's axis) = 180 deg - phi.");
  deck.Comment("RP: the cut in the profile plane through the row's middle (theta = 90 deg), 1 deg steps.");
  deck.Card("CM f (MHz), N, dipole spacing, length and radius (mm):");
  deck.Real(inputs.frequency_mhz);
  deck.Int(count);
  for (const double v : {spacing, length, radius}) deck.Real(v);
  deck.EndCard();
  deck.Card("CE");
  deck.EndCard();
  for (const Wire& w : wires) {
    deck.Card("GW");
    deck.Int(w.tag);
    deck.Int(static_cast<long long>(w.segments));
    for (const double v : {w.start.x, w.start.y, w.start.z, w.end.x, w.end.y, w.end.z, w.radius_mm}) deck.Real(v);
    deck.EndCard();
  }
  deck.Card("GS");  // mm to m
  deck.Int(0);
  deck.Int(0);
  deck.Real(0.001);
  deck.EndCard();
  deck.Card("GE");
  deck.Int(0);
  deck.EndCard();
  deck.Card("FR");
  for (const int v : {0, 1, 0, 0}) deck.Int(v);
  deck.Real(inputs.frequency_mhz);
  deck.Real(0);
  deck.EndCard();
  for (int i = 0; i < count; ++i) {
    deck.Card("EX");
    for (const long long v : {0LL, static_cast<long long>(i + 1), static_cast<long long>(dipole_segments / 2 + 1), 0LL}) {
      deck.Int(v);
    }
    deck.Real(1);
    deck.Real(0);
    deck.EndCard();
  }
  deck.Card("RP");
  for (const int v : {0, 1, 360, 1000}) deck.Int(v);
  for (const double v : {90.0, 0.0, 0.0, 1.0}) deck.Real(v);
  deck.EndCard();
  deck.Card("EN");
  deck.EndCard();
  if (!deck.finite()) return NecDeckProblem{NecDeckProblemKind::kNotComputable, NecDeckInput::kNone, 0, 0, std::nullopt};
  return deck.Take();
}

}  // namespace parcyl::design
